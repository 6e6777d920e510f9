/*
 * Pins down the text of string and digit fields: padding, cutting, rounding, the overflow mark and
 * the 64-character capacity. Digit cases pass through read_decimal() at double precision first, so
 * they also rest on its rounding and its unsigned zero.
 */
#include "datautil/numbers/formatted_field.h"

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
  const char* value;  // as a data file spells it (16 digits)
  int width;
  const char* text;
};

TEST(DigitField, RoundsHalfUpAndRightJustifies) {
  // "-0" loses its sign when read, but -.25 is still a negative value when laid out, so its sign
  // survives rounding to 0. Rounding looks at the first digit after the point alone, so
  // .4999999999999999 gives 0.
  const DigitCase cases[] = {
      {"7", 2, " 7"},
      {"-7", 2, "-7"},
      {"0", 2, " 0"},
      {"-0", 2, " 0"},
      {"2.5", 2, " 3"},
      {"-2.5", 2, "-3"},
      {".4999999999999999", 2, " 0"},
      {".5", 2, " 1"},
      {"-.25", 2, "-0"},   // a negative value keeps its sign at zero
      {"-.25", 3, " -0"},
      {"-.0000001", 2, "-0"},
      {"-.5", 2, "-1"},
      {"9.5", 3, " 10"},
      {"1234", 10, "      1234"},
      {"1234.4999", 10, "      1234"},
      {"12E2", 5, " 1200"},
      {"99", 2, "99"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(digit_field(read_decimal(c.value, Precision::kDouble).value, c.width).view(), c.text) << c.value << " in " << c.width;
}

TEST(DigitField, MarksOverflow) {
  // The sign counts as a position: -12345 needs six, the most that width 2 still shows in full. In
  // the exponent form it takes room from the mantissa, leaving -1234567 one digit. The last case
  // rounds sixteen nines to ten digits, and the carry raises the exponent.
  const DigitCase cases[] = {
      {"123", 2, "%123"},
      {"-12", 2, "%-12"},
      {"99.5", 2, "%100"},
      {"123456", 2, "%123456"},     // four positions over: still in full
      {"-12345", 2, "%-12345"},
      {"1234567", 2, "%12E+05"},    // five over: exponent form in the field
      {"-1234567", 2, "%-1E+06"},
      {"-123456", 2, "%-1E+05"},
      {"1E38", 3, "%100E+36"},
      {"1.5E10", 5, "%15000E+06"},
      {"9999999999999999", 10, "%1000000000E+07"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(digit_field(read_decimal(c.value, Precision::kDouble).value, c.width).view(), c.text) << c.value << " in " << c.width;
}

TEST(DigitField, WideFieldsStayWithinCapacity) {
  const Decimal largest = read_decimal("3.4028235E38", Precision::kDouble).value;
  const Decimal smallest = read_decimal("-3.4028235E38", Precision::kDouble).value;
  EXPECT_EQ(digit_field(largest, 64).size, 64u);
  // The largest value has 39 digits before the point, so 25 blanks precede it in 64 positions.
  EXPECT_EQ(digit_field(largest, 64).view().substr(25), "340282350000000000000000000000000000000");
  EXPECT_LE(digit_field(smallest, 64).size, 64u);
  EXPECT_LE(digit_field(largest, 1).size, 64u);
}

}  // namespace
}  // namespace datautil
