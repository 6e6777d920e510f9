// Decimal numbers: how every number of the program is held. A value is a
// sign, its significant digits as a whole number and a power of ten; nothing
// is held in binary floating point, so the digits that a text spells are the
// digits written back.
//
// Reading rounds half up, from the text's own digits, to 7 significant digits
// (a flag, a number typed at a prompt) or 16 (an item value). A text whose
// value lies above 3.4028235E+38 in magnitude is an overflow at either
// precision; a value that rounds to a magnitude below 1E-99 is zero.
#pragma once

#include <cstdint>
#include <string_view>

namespace datautil {

// Significant digits kept: single precision 7, double precision 16.
enum class Precision : std::uint8_t { kSingle = 7, kDouble = 16 };

constexpr int digit_count(Precision p) { return static_cast<int>(p); }

// value = (negative ? -1 : 1) x coefficient x 10^exponent. Canonical: the
// coefficient has no trailing zero digit, and zero is coefficient 0,
// exponent 0, not negative. A plain value (no allocation).
struct Decimal {
  std::uint64_t coefficient = 0;
  std::int32_t exponent = 0;
  bool negative = false;

  bool is_zero() const { return coefficient == 0; }
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The significant digits of a non-zero decimal as characters:
// value = d[0].d[1]d[2]... x 10^exponent, count >= 1, no trailing '0'.
struct DecimalDigits {
  char d[24];
  int count = 0;
  int exponent = 0;
};
DecimalDigits digits_of(const Decimal& value);

// Rounds `digits` half up to at most `precision` significant digits (a
// carry may add a leading digit) and drops trailing zeros.
void round_half_up(DecimalDigits& digits, int precision);

struct ReadDecimal {
  Decimal value;          // zero for an empty or non-numeric text
  bool overflow = false;  // above 3.4028235E+38 in magnitude (error 6)
};

// Reads number text one character at a time: leading blanks and tabs, an optional sign,
// digits with an optional decimal point, an optional exponent introduced by
// E or D (either case) with an optional sign. The first character that does
// not fit ends the number; it and the rest are ignored.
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
          negative_ = c == '-';
          return true;
        }
        [[fallthrough]];
      case kMantissa:
        if (digit < 10) {
          mantissa_digit(digit);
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

  // The value read, rounded half up to `precision`.
  ReadDecimal finish(Precision precision) const;

 private:
  static constexpr int kKept = 17;  // one more than any precision decides
  static constexpr std::int32_t kExponentLimit = 100000;
  enum State : std::uint8_t { kStart, kMantissa, kExponentSign, kExponentDigits, kDone };

  void mantissa_digit(unsigned digit) {
    if (kept_ == 0 && digit == 0) {
      if (point_) --scale_;  // a leading zero after the point
    } else if (kept_ < kKept) {
      kept_digits_ = kept_digits_ * 10 + digit;
      ++kept_;
      if (point_) --scale_;
    } else {
      sticky_ = sticky_ || digit != 0;
      if (!point_) ++scale_;
    }
  }

  std::uint64_t kept_digits_ = 0;  // the first kKept significant digits
  std::int32_t scale_ = 0;         // power of ten of the last kept digit
  std::int32_t exponent_ = 0;
  std::uint8_t kept_ = 0;
  State state_ = kStart;
  bool negative_ = false;
  bool point_ = false;
  bool sticky_ = false;  // a non-zero digit after the kept ones
  bool exponent_negative_ = false;
};

// The whole text through a DecimalScanner.
ReadDecimal read_decimal(std::string_view text, Precision precision);

}  // namespace datautil
