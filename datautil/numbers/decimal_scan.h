// Reading number text into decimals: the digit run that a scan gathers,
// its rounding, and the scanner of the numeric field grammar. The record
// reader scans fields in its buffer with these, so they are inline.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "datautil/numbers/decimal.h"

namespace datautil {

// The significant digits gathered from a number text: value = digits x
// 10^scale (before the exponent part), of `kept` digits; `sticky` when a
// non-zero digit followed the kept ones.
struct DigitRun {
  static constexpr int kKept = 17;  // one more than any precision decides
  std::uint64_t digits = 0;
  std::int32_t scale = 0;
  std::uint8_t kept = 0;
  bool sticky = false;
  bool negative = false;

  // One more digit of the mantissa, before or after the point.
  void add(unsigned digit, bool after_point) {
    if (kept == 0 && digit == 0) {
      if (after_point) --scale;  // a leading zero after the point
    } else if (kept < kKept) {
      digits = digits * 10 + digit;
      ++kept;
      if (after_point) --scale;
    } else {
      sticky = sticky || digit != 0;
      if (!after_point) ++scale;
    }
  }
};

// Takes the digits at `p` (before `last`) into `digits` (digits x 10 + d
// for each), eight at a time, while `kept` + the digits taken stay within
// DigitRun::kKept; returns the count taken. When more follow, the count
// taken is kKept - kept + 1 and `digits` holds no meaning.
inline int take_digits(const char*& p, const char* last, std::uint64_t& digits, int kept = 0) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  static_assert(std::endian::native == std::endian::little, "the first character is the low byte");
  static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  int taken = 0;
  while (last - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);  // the first character in the low byte
    const std::uint64_t high = word & (0xF0 * kOnes);
    const std::uint64_t shifted = (word + 0x06 * kOnes) & (0xF0 * kOnes);
    const std::uint64_t other = (high ^ (0x30 * kOnes)) | (shifted ^ (0x30 * kOnes));
    const int n = other == 0 ? 8 : std::countr_zero(other) / 8;
    if (n == 0) return taken;
    if (kept + taken + n > DigitRun::kKept) return DigitRun::kKept - kept + 1;
    // The n digits as one number: pairs, then fours, then eight.
    std::uint64_t v = (word - 0x30 * kOnes) << (8 * (8 - n));
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
    v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
    digits = digits * kPowers[n] + v;
    p += n;
    taken += n;
    if (n < 8) return taken;
  }
  for (unsigned d; p != last && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) {
    if (kept + taken == DigitRun::kKept) return DigitRun::kKept - kept + 1;
    digits = digits * 10 + d;
    ++taken;
  }
  return taken;
}

// The value of `run` x 10^exponent rounded half up to `precision`, with the
// small-value rule, into `out`; false (and zero) above the limit. `out` is
// written field by field, as the record reader keeps it.
bool round_digits(const DigitRun& run, std::int32_t exponent, Precision precision, Decimal& out);

// Sets `out` to (negative) coefficient x 10^exponent (coefficient not 0),
// its trailing zeros moved into the exponent.
inline void set_canonical(Decimal& out, std::uint64_t coefficient, std::int32_t exponent, bool negative) {
  while (coefficient % 10 == 0) {
    coefficient /= 10;
    ++exponent;
  }
  out.coefficient = coefficient;
  out.exponent = exponent;
  out.negative = negative;
}

// The same, quicker for the common case: no rounding, far from both limits.
inline bool exact_digits(const DigitRun& run, Precision precision, Decimal& out) {
  if (run.kept == 0) {
    out = {};
    return true;
  }
  if (run.kept > digit_count(precision) || run.sticky || run.scale < -80 || run.scale + run.kept > 30)
    return round_digits(run, 0, precision, out);
  set_canonical(out, run.digits, run.scale, run.negative);
  return true;
}

// Reads number text one character at a time: leading blanks and tabs, an
// optional sign, digits with an optional decimal point, an optional exponent
// introduced by E or D (either case) with an optional sign. The first
// character that does not fit ends the number; it and the rest are ignored.
class DecimalScanner {
 public:
  // Takes the next character; false once the number has ended.
  bool feed(char c) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    switch (state_) {
      case kStart:
        if (c == ' ' || c == '\t') return true;
        state_ = kMantissa;
        if (c == '-' || c == '+') {
          run_.negative = c == '-';
          return true;
        }
        [[fallthrough]];
      case kMantissa:
        if (digit < 10) {
          run_.add(digit, point_);
          return true;
        }
        if (c == '.' && !point_) {
          point_ = true;
          return true;
        }
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
          state_ = kExponentSign;
          return true;
        }
        break;
      case kExponentSign:
        state_ = kExponentDigits;
        if (c == '-' || c == '+') {
          exponent_negative_ = c == '-';
          return true;
        }
        [[fallthrough]];
      case kExponentDigits:
        if (digit < 10) {
          if (exponent_ < kExponentLimit) exponent_ = exponent_ * 10 + static_cast<std::int32_t>(digit);
          return true;
        }
        break;
      case kDone:
        return false;
    }
    state_ = kDone;
    return false;
  }

  // Feeds the run of [first, last) that is a sign, digits and a point, as
  // feed() would, and returns where that run ends.
  const char* scan_plain(const char* first, const char* last) {
    const char* p = first;
    if (state_ == kStart) {
      if (p == last || *p == ' ' || *p == '\t') return p;
      state_ = kMantissa;
      if (*p == '-' || *p == '+') run_.negative = *p++ == '-';
    }
    if (state_ != kMantissa) return p;
    for (; p != last; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (digit < 10) {
        run_.add(digit, point_);
      } else if (*p == '.' && !point_) {
        point_ = true;
      } else {
        break;
      }
    }
    return p;
  }

  // The value read, rounded half up to `precision`.
  ReadDecimal finish(Precision precision) const {
    ReadDecimal read;
    read.overflow = !round_digits(run_, exponent_negative_ ? -exponent_ : exponent_, precision, read.value);
    return read;
  }

 private:
  static constexpr std::int32_t kExponentLimit = 100000;
  enum State : std::uint8_t { kStart, kMantissa, kExponentSign, kExponentDigits, kDone };

  DigitRun run_;
  std::int32_t exponent_ = 0;
  State state_ = kStart;
  bool point_ = false;
  bool exponent_negative_ = false;
};

}  // namespace datautil
