/*
 * Covers the two questions the scan asks of each code: whether it matches the pattern, and whether
 * the file has moved beyond anything that could.
 */
#include "datautil/subset/pattern.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

// A "?" passes even where the code has no character, while a fixed character needs one: 0100?
// matches 0100, but 01001 does not.
TEST(Pattern, MatchesTheFixedCharactersOnly) {
  struct Case {
    const char* pattern;
    const char* code;
    bool matches;
  } cases[] = {
      {"??000", "01000", true},   {"??000", "00000", true},   {"??000", "010000", true},  // beyond the pattern
      {"??000", "01001", false},  {"0100?", "01009", true},   {"0100?", "010091", true},
      {"0100?", "01010", false},  {"010001", "01000", false},  // the code has no sixth character
      {"01000?", "01000", true},  {"??????", "01000", true},   // only fixed characters must be there
      {"?????", "01", true},      {"0100?", "0100", true},     {"01001", "0100", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pattern_matches(c.pattern, c.code), c.matches) << c.pattern << " " << c.code;
}

// Only the first two characters can stop the scan. Against 0100?, 02000 exceeds the fixed 1 in
// second place, but 01999 equals it and its third character is not examined. In 0?00? the second
// is free, so 09999 does not stop it and 10000 does.
TEST(Pattern, PassedOnceTheFixedLeadingCharactersAreExceeded) {
  struct Case {
    const char* pattern;
    const char* code;
    bool passed;
  } cases[] = {
      {"0100?", "01999", false}, {"0100?", "02000", true},  {"0100?", "1", true},
      {"0100?", "00999", false}, {"0?00?", "09999", false}, {"0?00?", "10000", true},
      {"?100?", "99999", false},  // a leading "?" never stops the scan
      {"0100?", "0", false},      {"0100?", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pattern_passed(c.pattern, c.code), c.passed) << c.pattern << " " << c.code;
}

}  // namespace
}  // namespace datautil
