#include "datautil/shell/number_form.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "datautil/shell/decimal_digits.h"

namespace datautil {
namespace {

// Appends to a NumberText.
struct Writer {
  NumberText& text;
  void put(char c) { text.chars[text.size++] = c; }
  void put_zeros(int n) {
    for (int i = 0; i < n; ++i) put('0');
  }
  void put_digits(const char* d, int n) {
    for (int i = 0; i < n; ++i) put(d[i]);
  }
};

// Sign position, digits in fixed or exponent form, trailing blank. `limit` is
// the largest digit count (7 single, 16 double) before and after the point.
NumberText layout(bool negative, const DecimalDigits& digits, int limit, char letter) {
  NumberText text;
  Writer w{text};
  w.put(negative ? '-' : ' ');
  const int before = digits.exponent + 1;  // digits before the point
  const int count = digits.count;
  if (before <= limit && count - before <= limit) {
    if (before <= 0) {
      w.put('.');
      w.put_zeros(-before);
      w.put_digits(digits.d, count);
    } else if (count <= before) {
      w.put_digits(digits.d, count);
      w.put_zeros(before - count);
    } else {
      w.put_digits(digits.d, before);
      w.put('.');
      w.put_digits(digits.d + before, count - before);
    }
  } else {
    w.put(digits.d[0]);
    if (count > 1) {
      w.put('.');
      w.put_digits(digits.d + 1, count - 1);
    }
    w.put(letter);
    int e = digits.exponent;
    w.put(e < 0 ? '-' : '+');
    if (e < 0) e = -e;
    if (e >= 100) w.put(static_cast<char>('0' + e / 100));
    w.put(static_cast<char>('0' + e / 10 % 10));
    w.put(static_cast<char>('0' + e % 10));
  }
  w.put(' ');
  return text;
}

NumberText zero_or_special(double value) {
  NumberText text;
  const char* s = value == 0 ? " 0 " : std::isnan(value) ? " NAN " : value < 0 ? "-INF " : " INF ";
  while (*s) text.chars[text.size++] = *s++;
  return text;
}

}  // namespace

NumberText single_form(float value) {
  if (value == 0 || !std::isfinite(value)) return zero_or_special(value);
  double magnitude = std::fabs(static_cast<double>(value));
  return layout(value < 0, exact_digits_half_up(magnitude, 7), 7, 'E');
}

NumberText double_form(double value) {
  if (value == 0 || !std::isfinite(value)) return zero_or_special(value);
  return layout(value < 0, shortest_digits_half_up(std::fabs(value), 16), 16, 'D');
}

NumberText integer_form(long value) {
  NumberText text;
  text.chars[0] = value < 0 ? '-' : ' ';
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                      : static_cast<unsigned long>(value);
  auto r = std::to_chars(text.chars + 1, text.chars + sizeof text.chars - 1, magnitude);
  *r.ptr = ' ';
  text.size = static_cast<std::size_t>(r.ptr + 1 - text.chars);
  return text;
}

namespace {

// Number text brought into the plain form "digits e exponent" that
// from_chars reads. At most kKept significant digits are kept; a non-zero
// digit past them becomes one sticky digit, so that rounding stays correct
// (767 digits decide any double).
constexpr int kKept = 780;
constexpr long kExponentLimit = 100000;

struct Scanned {
  bool negative = false;
  long exponent = 0;  // of the last kept digit
  int kept = 0;
  char digits[kKept + 1];
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

Scanned scan_number(std::string_view text) {
  Scanned s;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < n && (text[i] == '-' || text[i] == '+')) s.negative = text[i++] == '-';
  bool point = false;
  bool sticky = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!is_digit(c)) break;
    if (s.kept == 0 && c == '0') {
      if (point) --s.exponent;
    } else if (s.kept < kKept) {
      s.digits[s.kept++] = c;
      if (point) --s.exponent;
    } else {
      sticky = sticky || c != '0';
      if (!point) ++s.exponent;
    }
  }
  if (sticky) {
    s.digits[s.kept++] = '1';
    --s.exponent;
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool minus = false;
    if (j < n && (text[j] == '-' || text[j] == '+')) minus = text[j++] == '-';
    long e = 0;
    for (; j < n && is_digit(text[j]); ++j) {
      if (e < kExponentLimit) e = e * 10 + (text[j] - '0');
    }
    s.exponent += minus ? -e : e;
  }
  return s;
}

// Reads the scanned number into `value`; returns false when it is beyond
// the range of T (a result too small becomes zero).
template <typename T>
bool convert(const Scanned& s, T& value) {
  value = 0;
  if (s.kept == 0) return true;
  char buffer[kKept + 16];
  char* p = buffer;
  for (int i = 0; i < s.kept; ++i) *p++ = s.digits[i];
  *p++ = 'e';
  long e = s.exponent;
  if (e > kExponentLimit) e = kExponentLimit;
  if (e < -kExponentLimit) e = -kExponentLimit;
  p = std::to_chars(p, buffer + sizeof buffer, e).ptr;
  auto r = std::from_chars(buffer, p, value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large only when the magnitude is at least 10^(digit count + exponent).
    bool too_large = s.exponent + s.kept > 0;
    value = too_large ? std::numeric_limits<T>::max() : T(0);
    if (s.negative) value = -value;
    return !too_large;
  }
  if (s.negative) value = -value;
  return true;
}

}  // namespace

ParsedNumber parse_double(std::string_view text) {
  ParsedNumber result;
  Scanned s = scan_number(text);
  bool in_range = convert(s, result.value);
  result.overflow = !in_range || std::fabs(result.value) > FLT_MAX;
  return result;
}

ParsedSingle parse_single(std::string_view text) {
  ParsedSingle result;
  Scanned s = scan_number(text);
  result.overflow = !convert(s, result.value);
  return result;
}

}  // namespace datautil
