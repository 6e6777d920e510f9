// Patterns: area codes of 5 or 6 characters in which "?" stands for any
// character.
#pragma once

#include <string_view>

namespace datautil {

constexpr char kDontCare = '?';

// True when `code` matches `pattern`: every character of the pattern but "?"
// must be there and equal. Characters of the code beyond the pattern's
// length are not looked at.
bool pattern_matches(std::string_view pattern, std::string_view code);

// True when, in a file in ascending code order, no code from `code` on can
// match `pattern` any more: the code's first character is above the
// pattern's, or its first two characters are equal-then-above the
// pattern's, where the pattern fixes them.
bool pattern_passed(std::string_view pattern, std::string_view code);

}  // namespace datautil
