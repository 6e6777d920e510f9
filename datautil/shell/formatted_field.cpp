/*
 * Lays out text and whole numbers in fields of a given width. Text is cut or blank-filled on the
 * right; a number is rounded to a whole one with halves away from zero, then right-justified. A
 * number that is too wide gets a leading percent sign and keeps all its digits up to four
 * positions over, beyond which it turns to the exponent form. Characters that would pass the
 * capacity are dropped.
 */
#include "datautil/shell/formatted_field.h"

#include <charconv>
#include <cmath>

#include "datautil/shell/decimal_digits.h"

namespace datautil {
namespace {

constexpr int kCapacity = static_cast<int>(sizeof(FieldText{}.chars));

void put(FieldText& f, char c) {
  if (f.size < sizeof f.chars) f.chars[f.size++] = c;
}

// "%" and `magnitude` as a whole-number mantissa of as many digits as the
// field holds (right-justified in it), "E", the exponent sign and two digits.
void exponent_overflow(FieldText& f, bool negative, double magnitude, int width) {
  int room = width - (negative ? 1 : 0);
  int precision = room < 1 ? 1 : room > 16 ? 16 : room;
  DecimalDigits digits = exact_digits_half_up(magnitude, precision);
  put(f, '%');
  for (int i = precision + (negative ? 1 : 0); i < width && i < kCapacity - 10; ++i) put(f, ' ');
  if (negative) put(f, '-');
  for (int i = 0; i < precision; ++i) put(f, i < digits.count ? digits.d[i] : '0');
  // The mantissa is a whole number, so the exponent falls by the digits after the first: 1234567
  // in width 2 gives 12 and 6 - 1 = 5, hence %12E+05.
  int e = digits.exponent - (precision - 1);
  put(f, 'E');
  put(f, e < 0 ? '-' : '+');
  if (e < 0) e = -e;
  if (e >= 100) put(f, static_cast<char>('0' + e / 100));
  put(f, static_cast<char>('0' + e / 10 % 10));
  put(f, static_cast<char>('0' + e % 10));
}

}  // namespace

FieldText string_field(std::string_view text, int width) {
  FieldText f;
  if (width < 0) width = 0;
  if (width > kCapacity) width = kCapacity;
  for (int i = 0; i < width; ++i)
    put(f, static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ');
  return f;
}

FieldText digit_field(double value, int width) {
  FieldText f;
  if (width < 1) width = 1;
  if (width > kCapacity) width = kCapacity;
  // Taken before rounding, so -0.25 shows as -0, while -0.0 is not below zero and gets no sign.
  const bool negative = value < 0;
  double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) magnitude = 1.7976931348623157e308;
  double whole = std::floor(magnitude);
  if (magnitude - whole >= 0.5) whole += 1;  // exact: no rounding in the subtraction

  char digits[80];
  int length = 0;
  if (whole < 1e70) {
    auto r = std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
    length = static_cast<int>(r.ptr - digits);
  } else {
    length = kCapacity + 1;  // beyond any field
  }
  const int needed = length + (negative ? 1 : 0);
  // The second condition keeps one position free for the percent sign.
  if (needed > width + 4 || needed + 1 > kCapacity) {
    exponent_overflow(f, negative, whole, width);
    return f;
  }
  if (needed > width) put(f, '%');
  for (int i = needed; i < width; ++i) put(f, ' ');
  if (negative) put(f, '-');
  for (int i = 0; i < length; ++i) put(f, digits[i]);
  return f;
}

}  // namespace datautil
