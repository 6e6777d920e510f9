/*
 * Checks the name list from its building to its final report, on runs whose messages and end
 * status are captured. The building tests cover the limit, the clearing of errors and what counts
 * as a duplicate. The selection tests feed hand-made slots to a built list and then read the marks
 * and the report.
 */
#include "tev/name_list.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The outer loop starts at the first name, so a.txt (0 and 4) is found before b.txt (1 and 3),
// though the second b.txt comes earlier.
TEST(BuildNameListTest, DuplicateNamesTheFirstOfThePair) {
  TestRun t;
  const std::vector<std::string> names{"a.txt", "b.txt", "A.TXT", "b.txt", "a.txt"};
  EXPECT_EQ(end_status([&] { build_name_list(t.run, names); }), 1);
  // The name is printed before the fatal message, so the "TEV: " prefix lands between the two.
  EXPECT_EQ(t.messages(), "a.txtTEV: : duplicate file name\n");
}

TEST(BuildNameListTest, OnlyNamesTypedAlikeAreDuplicates) {
  TestRun t;
  const std::vector<std::string> names{"foo.txt", "FOO.TXT", "*.txt", "*.TXT"};
  build_name_list(t.run, names);
  EXPECT_EQ(t.run.names.size(), 4u);
}

// Copies exactly 11 bytes, so `name11` must be blank-padded to 8 + 3.
Slot named(const char* name11) {
  Slot slot;
  std::memcpy(slot.name_field(), name11, 11);
  return slot;
}

TEST(IsSelectedTest, EmptyListSelectsAll) {
  TestRun t;
  EXPECT_TRUE(is_selected(t.run, named("ANYTHING   ")));
}

// Names select by their slot form, case aside on both sides; every name
// that selects a member is found, the rest are reported.
TEST(IsSelectedTest, MarksEveryMatchingEntryAndReportsTheRest) {
  TestRun t;
  const std::vector<std::string> names{"FOO.TXT", "foo.txt", "readme", "bar.txt", "Foo.Txt", "*.md"};
  build_name_list(t.run, names);
  EXPECT_TRUE(is_selected(t.run, named("FOO     TXT")));
  EXPECT_TRUE(is_selected(t.run, named("readme     ")));  // a library made elsewhere
  // One differing position is enough: the blank at the end is not the T of the listed form.
  EXPECT_FALSE(is_selected(t.run, named("FOO     TX ")));
  // Entries 0, 1 and 4 share the form of FOO.TXT; entry 2 was marked by the lower-case readme
  // slot.
  for (std::size_t k : {0, 1, 2, 4}) EXPECT_TRUE(t.run.names[k].found) << k;
  report_not_found(t.run);
  EXPECT_EQ(t.messages(), "bar.txt: not in library.\n*.md: not in library.\n");
  EXPECT_EQ(t.run.error_count, 2);
}

}  // namespace
}  // namespace tev
