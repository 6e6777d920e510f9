// Numeric fields whose text already is their standard number form: the
// sign position (a blank or "-"), the digits as the form writes them (no
// leading zero before the point, none trailing after it, at most 7 or 16 in
// all; zero as "0", never "-0") and one blank. Such a field reads as the
// number it spells and is written back as the same bytes, so a record of
// them can be copied instead of read and written again.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "datautil/numbers/decimal.h"

namespace datautil {

// Bytes that own_form_size() may read at the start of a field.
constexpr std::size_t kOwnFormLookahead = 64;

// The count of decimal digits among the 8 bytes at `p`, from the first.
[[gnu::always_inline]] inline int digits_in_word(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  std::uint64_t word;
  std::memcpy(&word, p, 8);  // the first character in the low byte
  const std::uint64_t high = word & (0xF0 * kOnes);
  const std::uint64_t shifted = (word + 0x06 * kOnes) & (0xF0 * kOnes);
  const std::uint64_t other = (high ^ (0x30 * kOnes)) | (shifted ^ (0x30 * kOnes));
  return other == 0 ? 8 : std::countr_zero(other) / 8;
}

// The count of decimal digits at `p`, at most 16.
[[gnu::always_inline]] inline int digits_in_16(const char* p) {
  const int first = digits_in_word(p);
  const int second = digits_in_word(p + 8);
  return first < 8 ? first : 8 + second;
}

// The length of the form (up to and with its blank) when the field at `p`
// is its own form at `precision` and a comma or a line end follows the
// blank; 0 otherwise. Reads at most kOwnFormLookahead bytes at `p`. Every
// part is worked out whether it is there or not and masked, so that no
// branch depends on the field: flags and values of every shape alternate at
// random.
[[gnu::always_inline]] inline std::size_t own_form_size(const char* p, Precision precision) {
  const int whole = digits_in_16(p + 1);
  const int point = p[1 + whole] == '.';
  const int fraction = digits_in_16(p + 2 + whole) & -point;
  const int size = 1 + whole + ((1 + fraction) & -point);  // sign position and digits
  const int zero = (whole == 1) & (point ^ 1) & (p[1] == '0');
  const char sign = p[0];
  const char separator = p[size + 1];
  const int own = ((sign == ' ') | ((sign == '-') & (zero ^ 1))) & (whole < 16) & (fraction < 16) &
                  (whole + fraction <= digit_count(precision)) & (whole + fraction >= 1) &
                  ((point ^ 1) | ((fraction >= 1) & (p[whole + fraction + 1] != '0'))) &
                  ((p[1] != '0') | zero) & (p[size] == ' ') &
                  ((separator == ',') | (separator == '\r') | (separator == '\n'));
  return static_cast<std::size_t>((size + 1) & -own);
}

// The ways a line is checked at once: not at all (its fields are read one
// by one), sixteen bytes at a time (SSE2), thirty-two (AVX2). All give the
// same answers.
enum class LineCheck : std::uint8_t { kFieldByField, kSse2, kAvx2 };

// True when this processor runs `check`.
bool line_check_runs_here(LineCheck check);
// The widest check this processor runs.
LineCheck widest_line_check();

// When the line at `line` (readable up to `end`) holds exactly one field
// for each of `precisions`, separated by commas, each its own form at its
// precision: the line's length (up to its CR or LF), with field k starting
// at line + starts[k] and its comma or line end at starts[k + 1] - 1. 0 for
// any other line, or one longer than 511 bytes or not ended well before
// `end`, and always 0 with kFieldByField. A check the processor does not
// run falls back to a narrower one.
std::size_t line_of_own_forms(const char* line, const char* end, std::span<const Precision> precisions,
                              std::uint16_t* starts, LineCheck check);

}  // namespace datautil
