/*
 * Checks which codes an entry takes in, the two ready-made specifications, the ordering rules for
 * a new entry and the table's capacity. The cases sit close to the boundaries, where code order
 * differs from numeric order.
 */
#include "datautil/subset/range_table.h"

#include <gtest/gtest.h>

#include <string>

namespace datautil {
namespace {

// The first differing character decides before length does: 560449 is below 56045 at its fifth
// character, while 560450 begins with 56045 and is longer, so it is above. For the same reason
// 0000 falls below 00000, and 010050 lies outside the single area 01005.
TEST(RangeTable, MembershipIncludesBothEndsInCodeOrder) {
  RangeEntry entry{"00000", "56045"};
  EXPECT_TRUE(within(entry, "00000"));
  EXPECT_TRUE(within(entry, "56045"));
  EXPECT_TRUE(within(entry, "560449"));  // its first five characters are below the end
  EXPECT_FALSE(within(entry, "560450"));
  EXPECT_FALSE(within(entry, "56046"));
  EXPECT_FALSE(within(entry, "0000"));
  RangeEntry single{"01005", "01005"};
  EXPECT_TRUE(within(single, "01005"));
  EXPECT_FALSE(within(single, "010050"));
}

// Slot 2 is filled beforehand so that a setter which cleared the whole table would fail here.
TEST(RangeTable, TheDefaultAndTheEveryCodeSpecificationKeepTheSlotsAboveThem) {
  for (void (*set)(RangeTable&) : {set_default_specification, set_every_code_specification}) {
    RangeTable table;
    table.count = 3;
    table.entry(2) = {"01001", "01009"};
    set(table);
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.entry(2).end, "01009");
  }
  RangeTable table;
  set_default_specification(table);
  EXPECT_EQ(table.entry(1).start, "00000");
  EXPECT_EQ(table.entry(1).end, "56045");
}

// The empty code equals the entry's start, and the 255-character code is within only if the end
// code is at least as long, since a shorter run of the same character would be below it.
TEST(RangeTable, TheEveryCodeSpecificationTakesCodesOfAnyLengthAndCharacters) {
  RangeTable table;
  set_every_code_specification(table);
  const std::string highest(255, '\xff');
  for (const std::string& code : {std::string(), std::string("0"), std::string("00000"), std::string("56046"),
                                  std::string("560450"), std::string("99999"), std::string("ZZ"),
                                  std::string("\x80\xfe"), highest})
    EXPECT_TRUE(within(table.entry(1), code)) << code;
}

TEST(RangeTable, OrderingRulesForARange) {
  RangeTable table;
  table.entry(1) = {"01001", "01009"};
  EXPECT_EQ(check_range(table, 1, "01009", "01001"), RangeCheck::kStartAboveEnd);
  // Equal start and end are in order, which lets a single area pass the same check as a range.
  EXPECT_EQ(check_range(table, 1, "01001", "01001"), RangeCheck::kAccepted);
  // Slot 1 is ignored when the range fills slot 1 itself.
  EXPECT_EQ(check_range(table, 1, "00001", "00002"), RangeCheck::kAccepted);
  EXPECT_EQ(check_range(table, 2, "01009", "01020"), RangeCheck::kAccepted);  // may start at the previous end
  // The slot before ends at 01009, above the new start 01005, so the two would overlap.
  EXPECT_EQ(check_range(table, 2, "01005", "01020"), RangeCheck::kStartBelowPreviousEnd);
  EXPECT_EQ(check_range(table, 2, "01020", "01005"), RangeCheck::kStartAboveEnd);  // tested first
  table.entry(1) = {"01005", "01005"};  // a single area counts by its code
  EXPECT_EQ(check_range(table, 2, "01001", "01009"), RangeCheck::kStartBelowPreviousEnd);
}

// The test for a full table takes a slot number, not a count: 278 is the last usable slot.
TEST(RangeTable, HoldsTwoHundredSeventyEightEntries) {
  RangeTable table;
  EXPECT_EQ(table.entries.size(), 278u);
  EXPECT_FALSE(table.full(278));
  EXPECT_TRUE(table.full(279));
}

}  // namespace
}  // namespace datautil
