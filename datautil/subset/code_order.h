// Code order: how area codes compare. Character by character by character
// value, left to right; when one code is a prefix of the other, the shorter
// is the lower. So 01001 < 010010 < 01002. Area codes are never numbers.
#pragma once

#include <string_view>

namespace datautil {

// Negative, zero or positive as `a` is below, equal to or above `b`.
// Codes are short: a loop in place beats a call.
inline int compare_codes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

inline bool code_below(std::string_view a, std::string_view b) { return compare_codes(a, b) < 0; }
inline bool code_above(std::string_view a, std::string_view b) { return compare_codes(a, b) > 0; }

}  // namespace datautil
