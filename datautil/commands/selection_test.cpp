// Item lists of the selection words: numbers and ranges in order, each
// checked by the item dialogue's rules, the failure naming the part.
#include "datautil/commands/selection.h"

#include <gtest/gtest.h>

#include "datautil/commands/command_failed.h"

namespace datautil {
namespace {

// The bounds are 1 to 12 throughout. "3,1,3" holds the rule that order and repeats are kept, "012"
// that a leading zero does not make the number octal, and the last two that blanks around commas
// and dashes are dropped.
TEST(NumberList, NumbersAndRangesInTheOrderGiven) {
  struct Case {
    const char* text;
    std::vector<int> numbers;
  } cases[] = {{"1", {1}},           {"3,1,3", {3, 1, 3}},   {"10-12", {10, 11, 12}},
               {"2-2,1", {2, 1}},    {"012", {12}},          {"1,8,10-12", {1, 8, 10, 11, 12}},
               {" 1 , 10 - 12", {1, 10, 11, 12}},  {" 2, 1 ", {2, 1}}};
  for (const auto& c : cases) EXPECT_EQ(number_list("--items", c.text, 1, 12), c.numbers) << c.text;
}

// The messages are compared whole. "1,,2" shows an empty part between its colons, "2-13" is named
// in full though only its end is too high, and "5-2" lies within the bounds, so it gets as far as
// the order check.
TEST(NumberList, WhatTheItemDialogueRefusesNamesThePart) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "--items: no item numbers"},
      {"13", "--items: 13: item number out of range (1-12)"},
      {"0", "--items: 0: item number out of range (1-12)"},
      {"99999999999999999999", "--items: 99999999999999999999: item number out of range (1-12)"},
      {"1,,2", "--items: : not an item number or a range of them"},
      {"1 2", "--items: 1 2: not an item number or a range of them"},
      {"1.5", "--items: 1.5: not an item number or a range of them"},
      {"-3", "--items: -3: not an item number or a range of them"},
      {"3-", "--items: 3-: not an item number or a range of them"},
      {"1-2-3", "--items: 1-2-3: not an item number or a range of them"},
      {"5-2", "--items: 5-2: range start above range end"},
      {"2-13", "--items: 2-13: item number out of range (1-12)"},
  };
  for (const auto& c : cases) {
    try {
      number_list("--items", c.text, 1, 12);
      // Reached only when nothing was thrown; it records the failure and the loop goes on to the
      // next text.
      ADD_FAILURE() << c.text << " taken";
    } catch (const CommandFailed& failed) {
      EXPECT_EQ(failed.message, c.message) << c.text;
    }
  }
}

}  // namespace
}  // namespace datautil
