// Decimal significant digits of a binary number, rounded half up: the common
// ground of the standard number form and the exponent form of digit fields.
#pragma once

namespace datautil {

// value = d[0].d[1]d[2]... x 10^exponent; trailing zeros are dropped, so
// count is at least 1 and d[count - 1] is not '0'.
struct DecimalDigits {
  char d[20];
  int count = 0;
  int exponent = 0;
};

// The exact binary value of `value` (finite, above 0) cut after `precision`
// significant digits (1 to 17) and rounded up when the first dropped digit is
// 5 or more.
DecimalDigits exact_digits_half_up(double value, int precision);

// The shortest digits that read back to `value` (finite, above 0), rounded
// half up to `precision` significant digits (1 to 17) when there are more.
DecimalDigits shortest_digits_half_up(double value, int precision);

}  // namespace datautil
