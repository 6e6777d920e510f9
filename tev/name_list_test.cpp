/*
 * Checks the name list through a TestRun, whose run state and messages the tests read back. A list
 * that is too long or holds a duplicate shows as an end status of 1 with the exact message, and
 * unmatched names show in what report_not_found prints.
 */
#include "tev/name_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::end_status;
using testing::TestRun;

std::vector<std::string> numbered(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < count; ++k) names.push_back("f" + std::to_string(k) + ".txt");
  return names;
}

TEST(BuildNameListTest, TakesUpTo256NamesInOrderAndClearsErrors) {
  TestRun t;
  // A count left over from before, so that the clearing shows.
  t.run.error_count = 3;
  const auto names = numbered(256);
  build_name_list(t.run, names);
  ASSERT_EQ(t.run.names.size(), 256u);
  EXPECT_EQ(t.run.names[255].name, "f255.txt");
  EXPECT_FALSE(t.run.names[0].found);
  EXPECT_EQ(t.run.error_count, 0);
}

TEST(BuildNameListTest, The257thNameIsFatal) {
  TestRun t;
  auto names = numbered(257);
  names[256] = names[0];  // the count is checked before duplicates
  EXPECT_EQ(end_status([&] { build_name_list(t.run, names); }), 1);
  EXPECT_EQ(t.messages(), "TEV: Too many file names.\n");
}

TEST(BuildNameListTest, DuplicateNamesTheFirstOfThePair) {
  TestRun t;
  const std::vector<std::string> names{"a.txt", "b.txt", "A.TXT", "b.txt", "a.txt"};
  // The first a.txt meets its twin at index 4 before b.txt is compared with index 3, so a.txt is
  // named; A.TXT matches neither.
  EXPECT_EQ(end_status([&] { build_name_list(t.run, names); }), 1);
  EXPECT_EQ(t.messages(), "a.txtTEV: : duplicate file name\n");
}

TEST(BuildNameListTest, CaseMakesNamesDifferent) {
  TestRun t;
  const std::vector<std::string> names{"foo.txt", "FOO.TXT"};
  build_name_list(t.run, names);
  EXPECT_EQ(t.run.names.size(), 2u);
}

TEST(IsSelectedTest, EmptyListSelectsAll) {
  TestRun t;
  EXPECT_TRUE(is_selected(t.run, "anything."));
}

TEST(IsSelectedTest, MarksTheMatchingEntryAndReportsTheRest) {
  TestRun t;
  const std::vector<std::string> names{"FOO.TXT", "foo.txt", "readme", "bar.txt"};
  build_name_list(t.run, names);
  EXPECT_TRUE(is_selected(t.run, "foo.txt"));
  // The final stop counts: "readme." does not equal the listed "readme", which stays unfound and
  // is reported below.
  EXPECT_FALSE(is_selected(t.run, "readme."));
  EXPECT_TRUE(t.run.names[1].found);
  EXPECT_FALSE(t.run.names[0].found);
  report_not_found(t.run);
  EXPECT_EQ(t.messages(), "FOO.TXT: not in library.\nreadme: not in library.\nbar.txt: not in library.\n");
  EXPECT_EQ(t.run.error_count, 3);
}

}  // namespace
}  // namespace tev
