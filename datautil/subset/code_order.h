// Code order: how area codes compare. Character by character by character
// value, left to right; when one code is a prefix of the other, the shorter
// is the lower. So 01001 < 010010 < 01002. Area codes are never numbers.
#pragma once

#include <string_view>

namespace datautil {

// Negative, zero or positive as `a` is below, equal to or above `b`
// (characters compared as unsigned values, then the lengths).
inline int compare_codes(std::string_view a, std::string_view b) { return a.compare(b); }

inline bool code_below(std::string_view a, std::string_view b) { return compare_codes(a, b) < 0; }
inline bool code_above(std::string_view a, std::string_view b) { return compare_codes(a, b) > 0; }

}  // namespace datautil
