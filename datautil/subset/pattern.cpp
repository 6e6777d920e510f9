#include "datautil/subset/pattern.h"

namespace datautil {

namespace {

// Character `i` of `s` is above `c` (a missing character is below every one).
bool char_above(std::string_view s, std::size_t i, char c) {
  return i < s.size() && static_cast<unsigned char>(s[i]) > static_cast<unsigned char>(c);
}

}  // namespace

bool pattern_matches(std::string_view pattern, std::string_view code) {
  for (std::size_t j = 0; j < pattern.size(); ++j) {
    if (pattern[j] == kDontCare) continue;
    if (j >= code.size() || code[j] != pattern[j]) return false;
  }
  return true;
}

bool pattern_passed(std::string_view pattern, std::string_view code) {
  if (pattern.empty() || pattern[0] == kDontCare) return false;
  if (char_above(code, 0, pattern[0])) return true;
  return !code.empty() && code[0] == pattern[0] && pattern.size() > 1 && pattern[1] != kDontCare &&
         char_above(code, 1, pattern[1]);
}

}  // namespace datautil
