// The check of a line of own forms, its second half: the rules of a field
// over the masks of each window, and the field starts they yield. Used by
// own_forms.cpp alone.
#pragma once

#if defined(__SSE2__)

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "datautil/numbers/decimal.h"
#include "datautil/numbers/own_forms.h"
#include "datautil/numbers/own_forms_kinds.h"

namespace datautil::own_forms_detail {

// The fields of a line, checked a window at a time in one pass: the
// line's length when each is its own form at its precision, 0 otherwise.
// Of the window before, only the carry of the sum below is taken on.
//
// The starts go to `found` as `put_starts` puts them, for each window the
// starts after its separators (`found` has room for what it writes). `measure` is set when a field holds 8 digits and points or more:
// its digits must then be counted against its precision, which the caller
// does with every start.
template <bool kPairsByTable, typename Kinds, typename PutStarts>
[[gnu::always_inline]] inline std::size_t own_forms_in(const char* line, const char* end, std::size_t count,
                                                       std::uint16_t* found, bool& measure, Kinds kinds_of,
                                                       PutStarts put_starts) {
  std::uint64_t wrong = 0, long_run = 0;
  std::size_t fields = 0;
  std::uint64_t line_start = 1;             // the first window: a separator just before the line
  std::uint64_t fresh = ~std::uint64_t{0};  // the bits the window checks: from the 9th on after the first
  unsigned char carry = 0;
  for (std::size_t i = 0; i < kWindows; ++i) {
    const char* const q = line + kStep * i;
    // The window and the byte after it (which a CR LF needs) lie in the text.
    if (end - q < 65) return 0;
    const WindowKinds k = kinds_of(q);
    std::uint64_t keep = ~std::uint64_t{0}, line_end = 0;
    std::size_t size = 0;
    if (k.stop != 0) {
      const int first = std::countr_zero(k.stop);
      size = kStep * i + static_cast<std::size_t>(first);
      if (line[size] != '\r' && line[size] != '\n') return 0;
      line_end = std::uint64_t{1} << first;
      keep = line_end - 1;
    }
    const std::uint64_t blank = k.blank & keep, digit = k.digit & keep, point = k.point & keep,
                        zero = k.zero & keep, content = digit | point;
    const std::uint64_t separator = (k.comma & keep) | line_end;
    const std::uint64_t after_blank = blank << 1;
    std::uint64_t bad = 0;
    if constexpr (kPairsByTable) {
      bad = k.pairs;
    } else {
      // Each byte against the one before it.
      const std::uint64_t minus = k.minus & keep;
      const std::uint64_t start = (separator << 1) | line_start;
      bad |= keep & ~(blank | minus | content | separator);        // other bytes
      bad |= start & (keep | line_end) & ~(blank | minus);         // after a separator: a sign position
      bad |= after_blank & ~(separator | content);                 // after a blank: a number or the separator
      bad |= (minus << 1) & ~(content & ~zero);                    // after a minus: a digit but 0, or a point
      bad |= (digit << 1) & ~(content | blank);                    // after a digit: a digit, a point, the blank
      bad |= (point << 1) & ~digit;                                // after a point: a digit
    }
    // A field is its sign position after a separator, a number and one
    // blank before the next separator.
    const std::uint64_t first = (separator << 2) | (line_start << 1);  // a field's first byte after its sign
    bad |= after_blank & ~(separator ^ first);                  // a blank inside, or no number
    bad |= (blank << 2) & (zero << 1) & ~blank;                 // a leading zero
    wrong |= bad & (keep | line_end) & fresh;
    // After a point, its digits run to the byte where the sum lands: the
    // field's blank, or a second point. A run that the window before ended
    // in goes on at the first bit this window checks.
    unsigned long long total = 0;
    carry = _addcarry_u64(0, digit & fresh, ((point << 1) & fresh) | (std::uint64_t{carry} << 8), &total);
    const std::uint64_t landing = total & ~digit;
    wrong |= landing & (point | (zero << 1));  // a second point, a zero last after it
    // Runs of 8 digits and points.
    const std::uint64_t run2 = content & (content << 1);
    const std::uint64_t run4 = run2 & (run2 << 2);
    long_run |= run4 & (run4 << 4) & fresh;
    const std::uint64_t separators = separator & fresh;
    const auto n = static_cast<std::size_t>(std::popcount(separators));
    if (fields + n > count) return 0;
    put_starts(found, fields, n, separators, static_cast<std::uint16_t>(kStep * i + 1));
    fields += n;
    if (line_end != 0) {
      if (wrong != 0 || fields != count) return 0;
      measure = long_run != 0;
      found[0] = 0;
      return size;
    }
    line_start = 0;
    fresh = ~std::uint64_t{0xFF};
  }
  return 0;
}

// True when each field of 8 digits and points or more (found holds every
// start) has at most its precision's digits: its length less the sign
// position, the blank and the separator, or one more with a point.
inline bool digits_within(const char* line, std::span<const Precision> precisions, const std::uint16_t* found) {
  for (std::size_t k = 0; k < precisions.size(); ++k) {
    const std::size_t length = found[k + 1] - found[k];
    if (length <= 10) continue;
    const auto room = static_cast<int>(length) - 3 - digit_count(precisions[k]);
    if (room > 1 || (room == 1 && std::memchr(line + found[k], '.', length) == nullptr)) return false;
  }
  return true;
}

}  // namespace datautil::own_forms_detail

#endif
