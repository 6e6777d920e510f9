/*
 * Runs a table of code pairs through the comparison and checks that the two helpers built on it
 * agree.
 */
#include "datautil/subset/code_order.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

TEST(CodeOrder, ComparesCharacterByCharacterWithAPrefixFirst) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"01001", "010010", -1}, {"010010", "01002", -1}, {"01001", "01001", 0}, {"560449", "56045", -1},
      {"560450", "56045", 1},  {"", "0", -1},           {"1", "01999", 1},     {"0100A", "01009", 1},
      {"0100\x80", "0100A", 1},  // bytes above 127 are above every ASCII character
  };
  for (const auto& c : cases) {
    int got = compare_codes(c.a, c.b);
    // Reduced to -1, 0 or 1 first, because callers may rely only on the sign of the result, not
    // its size.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(code_below(c.a, c.b), c.sign < 0) << c.a << " vs " << c.b;
    EXPECT_EQ(code_above(c.a, c.b), c.sign > 0) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace datautil
