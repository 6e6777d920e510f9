#include "datautil/shell/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace datautil {
namespace {

// What was cut off when splitting: the first dropped digit ('0' when none)
// and whether every digit after it is zero.
struct Cut {
  char dropped = '0';
  bool rest_zero = true;
};

// Splits scientific text "d.ddde+XX" (or "de+XX") into at most `keep`
// digits and the exponent.
Cut split_scientific(const char* first, const char* last, int keep, DecimalDigits& out) {
  Cut cut;
  out.count = 0;
  int seen = 0;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (seen < keep) {
      out.d[out.count++] = *p;
    } else if (seen == keep) {
      cut.dropped = *p;
    } else if (*p != '0') {
      cut.rest_zero = false;
    }
    ++seen;
  }
  out.exponent = 0;
  if (p != last) std::from_chars(p[1] == '+' ? p + 2 : p + 1, last, out.exponent);
  return cut;
}

// Rounds up when `dropped` is 5 or more, then drops trailing zeros.
void round_half_up(DecimalDigits& out, char dropped) {
  if (dropped >= '5') {
    int i = out.count - 1;
    while (i >= 0 && out.d[i] == '9') out.d[i--] = '0';
    if (i >= 0) {
      ++out.d[i];
    } else {
      out.d[0] = '1';
      out.count = 1;
      ++out.exponent;
    }
  }
  while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
}

// Significant digits of the exact decimal expansion of `value`: the integer
// digits plus one digit per binary place after the point.
int exact_digit_count(double value, int decimal_exponent) {
  int binary_exponent = 0;
  double fraction = std::frexp(value, &binary_exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int low = binary_exponent - 53;
  while (mantissa != 0 && (mantissa & 1) == 0) {
    mantissa >>= 1;
    ++low;
  }
  int places = low < 0 ? -low : 0;
  return decimal_exponent + 1 + places;
}

}  // namespace

DecimalDigits exact_digits_half_up(double value, int precision) {
  DecimalDigits out;
  char text[40];
  auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16);
  Cut cut = split_scientific(text, r.ptr, precision, out);
  int exact_count = exact_digit_count(value, out.exponent);
  if (exact_count > 17 && cut.rest_zero && precision < 17) {
    // The 17 digits are themselves rounded, and a carry may have reached the
    // first dropped digit: the exact expansion decides.
    char exact[800];
    int places = exact_count > 780 ? 780 : exact_count - 1;
    auto e = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific,
                           places);
    cut = split_scientific(exact, e.ptr, precision, out);
  }
  round_half_up(out, cut.dropped);
  return out;
}

DecimalDigits shortest_digits_half_up(double value, int precision) {
  DecimalDigits out;
  char text[40];
  auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  round_half_up(out, split_scientific(text, r.ptr, precision, out).dropped);
  return out;
}

}  // namespace datautil
