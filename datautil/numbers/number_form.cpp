#include "datautil/numbers/number_form.h"

#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "datautil/numbers/decimal_scan.h"

namespace datautil {
namespace {

// Appends to a character array.
struct Writer {
  char* p;
  void put(char c) { *p++ = c; }
  void put_zeros(int n) {
    for (int i = 0; i < n; ++i) put('0');
  }
  void put_digits(const char* d, int n) {
    for (int i = 0; i < n; ++i) put(d[i]);
  }
};

// Sign position, digits in fixed or exponent form, trailing blank. `limit` is
// the largest digit count (7 single, 16 double) before and after the point.
char* layout(char* out, bool negative, const DecimalDigits& digits, int limit, char letter) {
  Writer w{out};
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
  return w.p;
}

// The fixed form of a value that needs no rounding, written straight from
// its coefficient; 0 when the value needs the general steps.
std::size_t write_fixed(char* out, const Decimal& value, int limit) {
  // The digits backwards, ending in the middle of `text`, two at a time; the
  // copies below move 16 bytes at once, which `text` and `out` have room for.
  char text[48];
  char* const last = text + 24;
  char* p = write_digits_backwards(last, value.coefficient);
  const int count = static_cast<int>(last - p);
  const int exponent = value.exponent;
  const int before = count + exponent;  // digits before the point
  if (count > limit || before > limit || -exponent > limit || last[-1] == '0') return 0;
  char* o = out;
  *o++ = value.negative ? '-' : ' ';
  if (exponent >= 0) {
    std::memcpy(o, p, 16);
    o += count;
    for (int i = 0; i < exponent; ++i) *o++ = '0';
  } else if (before > 0) {
    std::memcpy(o, p, 16);
    o[before] = '.';
    std::memcpy(o + before + 1, p + before, 16);
    o += count + 1;
  } else {
    *o++ = '.';
    for (int i = 0; i < -before; ++i) *o++ = '0';
    std::memcpy(o, p, 16);
    o += count;
  }
  *o++ = ' ';
  return static_cast<std::size_t>(o - out);
}

}  // namespace

std::size_t write_number_form(std::span<char, kNumberFormMax> form, const Decimal& value, Precision precision) {
  char* const out = form.data();
  if (value.is_zero()) {
    out[0] = ' ';
    out[1] = '0';
    out[2] = ' ';
    return 3;
  }
  const int limit = digit_count(precision);
  if (std::size_t size = write_fixed(out, value, limit)) return size;
  DecimalDigits digits = digits_of(value);
  round_half_up(digits, limit);
  const char letter = precision == Precision::kSingle ? 'E' : 'D';
  return static_cast<std::size_t>(layout(out, value.negative, digits, limit, letter) - out);
}

NumberText number_form(const Decimal& value, Precision precision) {
  NumberText text;
  text.size = write_number_form(text.chars, value, precision);
  return text;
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

Decimal form_value(std::string_view form) {
  // The digits stand as they are: no rounding, and no limit, since a form
  // of the largest number rounds above it (" 3.402824E+38 ").
  const char* p = form.data();
  const char* const end = p + form.size();
  bool negative = false;
  if (p != end && (*p == ' ' || *p == '-')) negative = *p++ == '-';
  while (p != end && *p == '0') ++p;  // the zero of " 0 "
  std::uint64_t digits = 0;
  int kept = take_digits(p, end, digits);
  std::int32_t exponent = 0;
  if (p != end && *p == '.') {
    ++p;
    if (kept == 0) {
      for (; p != end && *p == '0'; ++p) --exponent;  // zeros before the first digit
    }
    const int fraction = take_digits(p, end, digits, kept);
    kept += fraction;
    exponent -= fraction;
  }
  assert(kept <= digit_count(Precision::kDouble) && "not a standard number form");
  if (p != end && (*p == 'E' || *p == 'D')) {
    ++p;
    const bool below = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    std::int32_t power = 0;
    for (; p != end && static_cast<unsigned>(*p - '0') < 10; ++p) power = power * 10 + (*p - '0');
    exponent += below ? -power : power;
  }
  Decimal value;
  if (digits != 0) set_canonical(value, digits, exponent, negative);
  return value;
}

}  // namespace datautil
