/*
 * Checks the padding, cutting, rounding and overflow marks of the two field functions against
 * literal texts, mostly through tables of value, width and result. The wide fields are checked by
 * size alone, since what matters there is the capacity.
 */
#include "datautil/shell/formatted_field.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

TEST(StringField, PadsOrCutsToWidth) {
  EXPECT_EQ(string_field("01001", 6).view(), "01001 ");
  EXPECT_EQ(string_field("ABCDEFGH", 6).view(), "ABCDEF");
  EXPECT_EQ(string_field("", 6).view(), "      ");
  EXPECT_EQ(string_field("AB", 2).view(), "AB");
}

struct DigitCase {
  double value;
  int width;
  const char* text;
};

TEST(DigitField, RoundsHalfUpAndRightJustifies) {
  // 0.49999999999999994 is the largest double below one half; adding 0.5 and taking the floor
  // would give 1.
  const DigitCase cases[] = {
      {7, 2, " 7"},
      {-7, 2, "-7"},
      {0, 2, " 0"},
      {-0.0, 2, " 0"},
      {2.5, 2, " 3"},
      {-2.5, 2, "-3"},
      {0.49999999999999994, 2, " 0"},
      {-0.25, 2, "-0"},   // a negative value keeps its sign at zero
      {-0.25, 3, " -0"},
      {-0.5, 2, "-1"},
      {1234, 10, "      1234"},
      {99, 2, "99"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(digit_field(c.value, c.width).view(), c.text) << c.value << " in " << c.width;
}

TEST(DigitField, MarksOverflow) {
  // Width 3 leaves three mantissa digits, so 1e300 reads as 100 times ten to the 298.
  const DigitCase cases[] = {
      {123, 2, "%123"},
      {-12, 2, "%-12"},
      {99.5, 2, "%100"},
      {123456, 2, "%123456"},     // four positions over: still in full
      {-12345, 2, "%-12345"},
      {1234567, 2, "%12E+05"},    // five over: exponent form in the field
      {-1234567, 2, "%-1E+06"},
      {-123456, 2, "%-1E+05"},
      {1e300, 3, "%100E+298"},
      {1.5e10, 5, "%15000E+06"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(digit_field(c.value, c.width).view(), c.text) << c.value << " in " << c.width;
}

TEST(DigitField, WideFieldsStayWithinCapacity) {
  EXPECT_EQ(digit_field(1e60, 64).size, 64u);
  // Magnitudes from 1e70 up are not written in full, so this reaches the padding of the exponent
  // form.
  EXPECT_LE(digit_field(-1e200, 64).size, 64u);
  EXPECT_LE(digit_field(1e62, 60).size, 64u);
}

}  // namespace
}  // namespace datautil
