/*
 * Runs cell_value over decimal texts on both sides of the fifteen-digit limit and checks that
 * those taken as numbers give exactly the expected double.
 */
#include "datautil/workbook/workbook_export.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

TEST(CellValue, FifteenSignificantDigitsAreANumberMoreAreText) {
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  // Signs, the point, the exponent and leading zeros don't count: 0.000000123456789012345 has 15
  // digits and one more makes it text. Trailing zeros don't count either, so 1 with twenty zeros
  // is a number.
  const Case cases[] = {
      {"0", true, 0},
      {"-0.25", true, -0.25},
      {"123456789012345", true, 123456789012345.0},
      {"1234567890123456", false, 0},
      {"100000000000000000000", true, 1e20},
      {"0.000000123456789012345", true, 0.000000123456789012345},
      {"0.0000001234567890123456", false, 0},
      {"-1234567.890123456", false, 0},
      {"1.5E+25", true, 1.5e25},
      {"1.234567890123456E-08", false, 0},
      {"3.4028235E+38", true, 3.4028235e38},
  };
  for (const Case& c : cases) {
    const CellValue cell = cell_value(c.text);
    EXPECT_EQ(cell.is_number, c.number) << c.text;
    if (c.number) {
      EXPECT_EQ(cell.number, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace datautil
