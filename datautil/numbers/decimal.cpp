/*
 * Rounds scanned digits into canonical decimals and turns decimals back into digit characters.
 * Text goes through a DecimalScanner, whose finish() hands the gathered digits to round_digits()
 * for the limits and the rounding. On the way out, digits_of() spells the coefficient and
 * round_half_up() shortens that spelling. Rounding is done on whole numbers or characters, so no
 * binary fraction can disturb a half.
 */
#include "datautil/numbers/decimal.h"

#include <cstring>

#include "datautil/numbers/decimal_scan.h"

namespace datautil {
namespace {

constexpr std::uint64_t kPowers[] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL,
                                     10000000000000ULL,
                                     100000000000000ULL,
                                     1000000000000000ULL,
                                     10000000000000000ULL,
                                     100000000000000000ULL,
                                     1000000000000000000ULL,
                                     10000000000000000000ULL};

// 3.4028235E+38 as 17 digits: the largest magnitude a number may have.
constexpr std::uint64_t kLimitDigits = 34028235000000000ULL;
// Both exponents are those of the leading digit, not of the coefficient's last one.
constexpr int kLimitExponent = 38;
constexpr int kSmallestExponent = -99;

}  // namespace

bool round_digits(const DigitRun& run, std::int32_t exponent, Precision precision, Decimal& out) {
  out = {};
  if (run.kept == 0) return true;
  constexpr int kKept = DigitRun::kKept;
  std::int32_t scale = run.scale + exponent;
  int count = run.kept;
  // Overflow is decided on the value the text spells, before rounding.
  const std::int32_t lead = scale + count - 1;
  // Returning here leaves `out` as zero, because it was cleared on entry.
  if (lead > kLimitExponent) return false;
  if (lead == kLimitExponent) {
    // Padding to 17 digits lines the number up with the limit: 3.5E38 has digits 35, padded to
    // 35000000000000000, which is above it. At equality a non-zero digit past the 17 kept ones
    // still puts the value over.
    const std::uint64_t padded = run.digits * kPowers[kKept - count];
    if (padded > kLimitDigits || (padded == kLimitDigits && run.sticky)) return false;
  }
  std::uint64_t q = run.digits;
  const int keep = digit_count(precision);
  if (count > keep) {
    const int dropped = count - keep;
    // The first dropped digit alone decides a half-up rounding, so `sticky` is not needed:
    // 12345678 at 7 digits drops the 8 and becomes 1234568 with scale 1.
    const bool up = q / kPowers[dropped - 1] % 10 >= 5;
    q /= kPowers[dropped];
    if (up) ++q;
    scale += dropped;
    count = keep;
    // A carry through all nines gives one digit too many: 99999995 becomes 10000000, cut to
    // 1000000 with the scale raised to 2, which is still 1E8.
    if (q == kPowers[keep]) {
      q /= 10;
      ++scale;
    }
  }
  // Tested after rounding, so 9.9999999E-100 at single precision rounds up to 1E-99 and is kept.
  // Smaller values stay the cleared zero, without a sign.
  if (scale + count - 1 < kSmallestExponent) return true;
  set_canonical(out, q, scale, run.negative);
  return true;
}

ReadDecimal read_decimal(std::string_view text, Precision precision) {
  DecimalScanner scanner;
  for (char c : text)
    if (!scanner.feed(c)) break;
  // Text that gave no digits, empty or not numeric, ends here with nothing kept and reads as zero
  // without overflow.
  return scanner.finish(precision);
}

DecimalDigits digits_of(const Decimal& value) {
  // Written backwards from the middle of `text`, two digits at a time, then
  // moved to the front in one fixed-size copy.
  char text[2 * sizeof(DecimalDigits{}.d)];
  // The coefficient has at most 20 digits, so `p` stays inside the first half and the fixed-size
  // copy from it ends within `text`. Bytes copied from beyond `last` are not digits, and `count`
  // leaves them out.
  char* const last = text + sizeof(DecimalDigits{}.d);
  char* p = write_digits_backwards(last, value.coefficient);
  DecimalDigits out;
  std::memcpy(out.d, p, sizeof out.d);
  out.count = static_cast<int>(last - p);
  // The exponent belongs to the first digit, so it is set before trailing zeros are dropped: 1234
  // x 10^-2 has 4 digits and exponent 1, for 12.34.
  out.exponent = value.exponent + out.count - 1;
  while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
  return out;
}

void round_half_up(DecimalDigits& digits, int precision) {
  if (digits.count > precision) {
    const bool up = digits.d[precision] >= '5';
    digits.count = precision;
    if (up) {
      int i = digits.count - 1;
      while (i >= 0 && digits.d[i] == '9') digits.d[i--] = '0';
      if (i >= 0) {
        ++digits.d[i];
      } else {
        // All kept digits were nines: 9.996 at 3 digits becomes 1 x 10^1. The zeros behind the 1
        // need not be kept, as trailing zeros are dropped anyway.
        digits.d[0] = '1';
        digits.count = 1;
        ++digits.exponent;
      }
    }
  }
  while (digits.count > 1 && digits.d[digits.count - 1] == '0') --digits.count;
}

}  // namespace datautil
