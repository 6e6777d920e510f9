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
  // Fills the last bytes, so that a copy moves two whole words.
  std::uint8_t unused[3] = {};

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

// Writes the decimal digits of `q` so that they end just before `last`,
// two at a time; returns where they start.
inline char* write_digits_backwards(char* last, std::uint64_t q) {
  char* p = last;
  while (q >= 100) {
    const auto pair = static_cast<unsigned>(q % 100);
    q /= 100;
    *--p = static_cast<char>('0' + pair % 10);
    *--p = static_cast<char>('0' + pair / 10);
  }
  if (q >= 10) {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  *--p = static_cast<char>('0' + q);
  return p;
}

// Rounds `digits` half up to at most `precision` significant digits (a
// carry may add a leading digit) and drops trailing zeros.
void round_half_up(DecimalDigits& digits, int precision);

struct ReadDecimal {
  Decimal value;          // zero for an empty or non-numeric text
  bool overflow = false;  // above 3.4028235E+38 in magnitude (error 6)
};

// Reads a decimal number from the start of `text`: leading blanks and tabs,
// an optional sign, digits with an optional decimal point, an optional
// exponent introduced by E or D (either case) with an optional sign. The
// first character that does not fit ends the number; the rest is ignored.
ReadDecimal read_decimal(std::string_view text, Precision precision);

}  // namespace datautil
