// Whole-number columns straight from standard number forms: the listing's
// digit fields written from the forms' own digits, without reading each
// value back as a decimal.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "datautil/numbers/short_copy.h"

namespace datautil {

// The bytes a whole_column() may write at `out`, some past the field.
constexpr std::size_t kWholeColumnRoom = 24;

// Writes at `out` what digit_field(form_value(form), width) writes for the
// standard number form `form` (a sign position, the digits, a blank) in a
// field of `width` positions (at most 16): its magnitude rounded half up to
// a whole number, right-justified, "-" before the digits of a negative
// value, "%" first when they need more positions. Returns the length; 0
// for a form in the exponent form or a field that digit_field() writes
// with an exponent: the caller writes those through digit_field(). `out`
// has room for kWholeColumnRoom bytes, which may all be written; `held`
// bytes from the form's start may be read (at least its own).
[[gnu::always_inline]] inline std::size_t whole_column(char* out, std::string_view form, int width,
                                                       std::size_t held) {
  const char* const body = form.data() + 1;
  const std::size_t n = form.size() - 2;  // the digits and the point
  // An exponent form ends in its letter, its sign and two or three digits;
  // a fixed form has no sign after its sign position.
  auto is_sign = [](char c) { return c == '+' || c == '-'; };
  if (n >= 4 && (is_sign(body[n - 3]) || (n >= 5 && is_sign(body[n - 4])))) return 0;
  const auto room = static_cast<std::size_t>(width);
  if (held >= 9 && room >= 9 && room <= 16) {
    // Up to 7 digits before the point or the blank, 8 bytes at a time: the
    // digits moved to the top of the word, blanks and the sign below them.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kBlanks = 0x20 * kOnes;
    std::uint64_t word;
    std::memcpy(&word, body, 8);
    auto equal = [word](char c) {
      const std::uint64_t x = word ^ (static_cast<unsigned char>(c) * kOnes);
      return (x - kOnes) & ~x & (0x80 * kOnes);
    };
    const std::uint64_t ends = equal('.') | equal(' ');
    const auto whole = static_cast<unsigned>(std::countr_zero(ends) / 8);  // 8 for none
    const bool up = whole < 8 && body[whole] == '.' && body[whole + 1] >= '5';
    const unsigned top = whole > 0 ? whole : 1;
    std::uint64_t column = 0;
    if (whole > 0 && whole < 8) column = word << (8 * (8 - whole));
    if (whole == 0) column = std::uint64_t{'0'} << 56;
    if (top < 8 && (!up || (column >> 56) != '9')) {
      column += std::uint64_t{up} << 56;
      column |= kBlanks >> (8 * top);
      if (form[0] == '-') {
        const unsigned sign = 8 * (7 - top);
        column = (column & ~(std::uint64_t{0xFF} << sign)) | std::uint64_t{'-'} << sign;
      }
      std::memcpy(out, &kBlanks, 8);
      std::memcpy(out + room - 8, &column, 8);
      return room;
    }
  }
  std::size_t whole = 0;  // the digits before the point
  while (whole < n && body[whole] != '.') ++whole;
  // The first digit after the point rounds the whole number up.
  const bool up = whole + 1 < n && body[whole + 1] >= '5';
  const bool negative = form[0] == '-';
  if (room > 16 || whole > 16) return 0;
  std::memcpy(out, "                ", 16);
  if (whole + (negative ? 2 : 1) <= room) {
    // The digits right-justified, with a place before them for a carry.
    char* const last = out + room - 1;
    if (whole == 0) {
      *last = up ? '1' : '0';
      if (negative) last[-1] = '-';
      return room;
    }
    char* first = last + 1 - whole;
    short_copy(first, body, whole);
    if (up) {
      char* d = last;
      while (d >= first && *d == '9') *d-- = '0';
      if (d >= first) {
        ++*d;
      } else {
        *--first = '1';
      }
    }
    if (negative) first[-1] = '-';
    return room;
  }
  // A field too narrow for the digits and a carry: the whole number apart.
  char digits[20];
  char* first = digits + 1;
  std::size_t count = whole;
  if (whole == 0) {
    *first = up ? '1' : '0';
    count = 1;
  } else {
    short_copy(first, body, whole);
    if (up) {
      char* d = first + whole - 1;
      while (d >= first && *d == '9') *d-- = '0';
      if (d >= first) {
        ++*d;
      } else {
        *--first = '1';
        ++count;
      }
    }
  }
  const std::size_t needed = count + (negative ? 1 : 0);
  if (needed > room + 4) return 0;
  char* at = out;
  if (needed > room) {
    *at++ = '%';
  } else {
    at += room - needed;
  }
  if (negative) *at++ = '-';
  short_copy(at, first, count);
  return static_cast<std::size_t>(at + count - out);
}

}  // namespace datautil
