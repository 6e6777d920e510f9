/*
 * Converts between decimals and CSV text. Reading checks the grammar first and then leaves the
 * value to read_decimal(), which takes more than CSV allows, such as a D exponent. Writing chooses
 * between plain and exponent notation by the place of the leading digit. A shortcut for plain
 * texts copies their digits into the standard number form without building a Decimal, and returns
 * 0 where the caller has to read and write the number instead.
 */
#include "datautil/csv/csv_number.h"

#include <cstring>

namespace datautil {
namespace {

// Places of the leading digit that are written plainly.
constexpr int kHighestPlain = 20;
// Places count from 0 for the units, so 0.0000001 has its leading digit at -7 and is still plain,
// while 2.5E-08 lies at -8.
constexpr int kLowestPlain = -7;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when `text` has the grammar of a CSV number.
bool well_formed(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  // Counts the digits on both sides of the point together, so "1." and ".5" pass and "." fails.
  std::size_t digits = 0;
  while (i < n && is_digit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < n && is_digit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == n;
}

}  // namespace

bool read_csv_number(std::string_view text, Precision precision, ReadDecimal& read) {
  if (!well_formed(text)) return false;
  read = read_decimal(text, precision);
  return true;
}

std::size_t plain_number_form(std::string_view text, Precision precision, char* out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  const char* whole = p;
  while (p != end && is_digit(*p)) ++p;
  const char* whole_end = p;
  const char* fraction = p;
  const char* fraction_end = p;
  if (p != end && *p == '.') {
    fraction = ++p;
    while (p != end && is_digit(*p)) ++p;
    fraction_end = p;
  }
  // This has to come before the zeros are stripped: afterwards "0" would look like a text without
  // digits. An exponent also ends here, because p then stops short of the end.
  if (p != end || (whole == whole_end && fraction == fraction_end)) return 0;
  while (whole != whole_end && *whole == '0') ++whole;
  while (fraction_end != fraction && fraction_end[-1] == '0') --fraction_end;
  // With the outer zeros gone, 007.500 counts one whole digit and one fraction digit and becomes "
  // 7.5 ".
  const auto whole_digits = static_cast<int>(whole_end - whole);
  const auto fraction_digits = static_cast<int>(fraction_end - fraction);
  // Zeros right after the point count against the limit too: .00025 uses five digits.
  const int limit = digit_count(precision);
  char* o = out;
  // The sign is dropped with the zeros, so -0.000 gives the same form as 0.
  if (whole_digits == 0 && fraction_digits == 0) {
    std::memcpy(o, " 0 ", 3);
    return 3;
  }
  // Beyond these the form rounds, or takes the exponent form.
  if (whole_digits + fraction_digits > limit) return 0;
  *o++ = negative ? '-' : ' ';
  std::memcpy(o, whole, static_cast<std::size_t>(whole_digits));
  o += whole_digits;
  if (fraction_digits > 0) {
    *o++ = '.';
    std::memcpy(o, fraction, static_cast<std::size_t>(fraction_digits));
    o += fraction_digits;
  }
  *o++ = ' ';
  return static_cast<std::size_t>(o - out);
}

std::size_t write_csv_number(char* out, const Decimal& value) {
  char* p = out;
  // Zero leaves before the sign is looked at, so a negative zero is written as 0 as well.
  if (value.is_zero()) {
    *p = '0';
    return 1;
  }
  const DecimalDigits digits = digits_of(value);
  const int count = digits.count;
  const int lead = digits.exponent;  // the place of the leading digit
  if (value.negative) *p++ = '-';
  if (lead >= kLowestPlain && lead <= kHighestPlain) {
    if (lead < 0) {
      *p++ = '0';
      *p++ = '.';
      // Fills the places between the point and the leading digit: six zeros for a lead of -7, none
      // for -1, as in 0.25.
      for (int i = lead + 1; i < 0; ++i) *p++ = '0';
      std::memcpy(p, digits.d, static_cast<std::size_t>(count));
      p += count;
    } else if (count <= lead + 1) {
      std::memcpy(p, digits.d, static_cast<std::size_t>(count));
      p += count;
      // Pads up to the units place: the digits 15 with a lead of 20 get 19 zeros, 21 digits in
      // all.
      for (int i = count; i <= lead; ++i) *p++ = '0';
    } else {
      const auto whole = static_cast<std::size_t>(lead + 1);
      std::memcpy(p, digits.d, whole);
      p += whole;
      *p++ = '.';
      std::memcpy(p, digits.d + whole, static_cast<std::size_t>(count) - whole);
      p += count - static_cast<int>(whole);
    }
    return static_cast<std::size_t>(p - out);
  }
  *p++ = digits.d[0];
  if (count > 1) {
    *p++ = '.';
    std::memcpy(p, digits.d + 1, static_cast<std::size_t>(count - 1));
    p += count - 1;
  }
  *p++ = 'E';
  int e = lead;
  *p++ = e < 0 ? '-' : '+';
  if (e < 0) e = -e;
  // The hundreds appear from 100 on, but tens and units are written in any case, which gives -8
  // its form E-08.
  if (e >= 100) *p++ = static_cast<char>('0' + e / 100);
  *p++ = static_cast<char>('0' + e / 10 % 10);
  *p++ = static_cast<char>('0' + e % 10);
  return static_cast<std::size_t>(p - out);
}

}  // namespace datautil
