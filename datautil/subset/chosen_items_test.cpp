/*
 * Checks both sources of the chosen items: counting up when the subset is off, and the typed list
 * when it is on.
 */
#include "datautil/subset/chosen_items.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

TEST(ChosenItems, AllItemsInDictionaryOrderOrTheListAsTyped) {
  ItemSelection selection;
  ChosenItems all = chosen_items(selection, 3);
  ASSERT_EQ(all.count, 3);
  EXPECT_EQ(all.numbers[0], 1);
  EXPECT_EQ(all.numbers[2], 3);

  // The item count of 12 passed below has no effect now: three typed numbers give three items.
  selection.subset = true;
  selection.list[0] = 3;
  selection.list[1] = 1;
  selection.list[2] = 3;
  selection.count = 3;
  ChosenItems some = chosen_items(selection, 12);
  ASSERT_EQ(some.count, 3);
  EXPECT_EQ(some.numbers[0], 3);
  EXPECT_EQ(some.numbers[1], 1);
  EXPECT_EQ(some.numbers[2], 3);
}

}  // namespace
}  // namespace datautil
