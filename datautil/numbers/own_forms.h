// Numeric fields whose text already is their standard number form: the
// sign position (a blank or "-"), the digits as the form writes them (no
// leading zero before the point, none trailing after it, at most 7 or 16 in
// all; zero as "0", never "-0") and one blank. Such a field reads as the
// number it spells and is written back as the same bytes, so a record of
// them can be copied instead of read and written again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "datautil/numbers/decimal.h"

namespace datautil {

// The ways a line is checked at once: not at all (its fields are read one
// by one), sixteen bytes at a time (SSE2), thirty-two (AVX2), sixty-four
// (AVX-512 with its byte permutes and compress). All give the same answers.
enum class LineCheck : std::uint8_t { kFieldByField, kSse2, kAvx2, kAvx512 };
inline constexpr LineCheck kLineChecks[] = {LineCheck::kFieldByField, LineCheck::kSse2, LineCheck::kAvx2,
                                            LineCheck::kAvx512};

// The name of `check`, as test reports and skips give it.
constexpr const char* line_check_name(LineCheck check) {
  switch (check) {
    case LineCheck::kFieldByField: return "FieldByField";
    case LineCheck::kSse2: return "Sse2";
    case LineCheck::kAvx2: return "Avx2";
    case LineCheck::kAvx512: return "Avx512";
  }
  return "?";
}

// True when this processor runs `check`.
bool line_check_runs_here(LineCheck check);
// The widest check this processor runs.
LineCheck widest_line_check();

// The bytes from a line's start that line_of_own_forms() may need to see
// to check it.
constexpr std::size_t kLineCheckReach = 56 * 8 + 64 + 1;

// When the text at the start of `text` (the rest of a read buffer) is a
// line that holds exactly one field for each of `precisions`, separated by
// commas, each its own form at its precision: the line's length (up to its
// CR or LF), with field k starting at starts[k] and its comma or line end
// at starts[k + 1] - 1 (`starts` holds one entry more than the fields). 0
// for any other line, or one longer than 511 bytes or not ended well
// within `text`, and always 0 with kFieldByField. A check the processor
// does not run falls back to a narrower one.
//
// With `wanted` other than kAllStarts only starts[0] and the starts[k + 1]
// whose bit k is set are sure to be written; the others may keep what they
// held (a check that finds every start at once writes them all).
constexpr std::uint64_t kAllStarts = ~std::uint64_t{0};
std::size_t line_of_own_forms(std::span<const char> text, std::span<const Precision> precisions,
                              std::span<std::uint16_t> starts, LineCheck check,
                              std::uint64_t wanted = kAllStarts);

}  // namespace datautil
