// Choice 3 as a whole process in transcript mode: the records question, the
// record pass against the range table and the screen table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/datautil/subset_screens.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"
#include "tests/datautil/start_folder.h"

using namespace subsettest;
using testsupport::run_datautil;
using testsupport::StartFolder;
using testsupport::TempDir;

namespace {

// Runs choice 3 in a child process with a scripted list of replies and compares the transcript
// with text put together from the same pieces in dialogue order. The fixture gives each test a new
// start folder with the POP data set in it; the tests of limits and file ends build their own data
// sets. Replies and expected text are two lists that must be kept in step: a prompt added to the
// dialogue needs a reply in one and its echo in the other. Nearly every script ends with an empty
// reply for the continue prompt and "7" to leave the master menu.
struct ListData : ::testing::Test {
  StartFolder disk;
  void SetUp() override { put_pop(disk); }

  // Choice 3 on POP with the specification typed as `entries`, all items.
  testsupport::RunResult list_entries(const std::vector<std::string>& entries) {
    // "YES" opens the specification menu, where the entries are typed. After them "1" uses the
    // specification, "N" takes all items, the empty reply passes the prompt after the table and
    // "7" ends the run.
    std::vector<std::string> replies{"3", "POP", "YES"};
    add(replies, entering(entries));
    add(replies, {"1", "N", "", "7"});
    return run_datautil(disk.path(), replies);
  }
  // The transcript of list_entries up to the items question. The caller adds the table and kEnd,
  // so that one helper serves every set of entries.
  std::string listed_entries(const std::vector<std::string>& entries) {
    return menu_choice("3") + opened("POP", 3) + records_question("YES") + entered(entries) + spec_menu("1") +
           kAllItems;
  }
};

// POP also holds 56046, which the range 56046-99999 lists in a later test, so its absence here
// shows the upper bound. Codes compare as text from the left: 560449 comes before 56045 because
// its fifth character 4 is below 5.
TEST_F(ListData, DefaultSpecificationTakesEveryCodeUpTo56045) {
  auto r = run_datautil(disk.path(), {"3", "POP", "N", "N", "", "7"});
  EXPECT_EQ(r.out, menu_choice("3") + opened("POP", 3) + records_question("N") + kAllItems +
                       pop_listing({"00000", "01000", "01001", "010010", "01003", "01005", "01006", "02000",
                                    "02001", "560449", "56045"}) +
                       kEnd);
  EXPECT_EQ(r.status, 0);
}

TEST_F(ListData, OnlyAPlainNOrnDeclinesARecordSubset) {
  for (std::string answer : {"n", "N"}) {
    auto r = run_datautil(disk.path(), {"3", "POP", answer, "N", "", "7"});
    // A search is enough here, because the whole table is compared in the test of the default
    // specification. What matters is that the items question follows the records question
    // directly.
    EXPECT_NE(r.out.find(records_question(answer) + kAllItems + "\n" + kPopHeading), std::string::npos) << answer;
  }
  // Any other answer, even an empty one or an N with a blank beside it, opens the specification
  // menu. "6" leaves that menu without a listing, so the "7" after it reaches the master menu.
  for (std::string answer : {"NO", "YES", " N", "", "n "}) {
    auto r = run_datautil(disk.path(), {"3", "POP", answer, "6", "7"});
    EXPECT_EQ(r.out, menu_choice("3") + opened("POP", 3) + records_question(answer) + spec_menu("6") + kEnd)
        << answer;
  }
}

TEST_F(ListData, EntriesTakeTheirCodes) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    std::vector<std::string> codes;
  };
  // In the first case 01003 lies in both ranges but must appear once, and 010010 is taken because
  // it sorts between 01001 and 01003. In the second no record reaches the entry 99999, yet 56046
  // must still be listed.
  const Case cases[] = {
      {"overlapping ranges take each record once", {"01001-01003", "01003-01005"},
       {"01001", "010010", "01003", "01005"}},
      {"a last record inside an entry is taken and ends the pass", {"56046-99999", "99999"}, {"56046"}},
      {"records all below the first entry give nothing", {"60000-70000"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = list_entries(c.entries);
    EXPECT_EQ(r.out, listed_entries(c.entries) + pop_listing(c.codes) + kEnd);
  }
}

TEST_F(ListData, ADataFileOutOfOrderIsWarnedOfOnceAfterTheCount) {
  const std::string warning = "WARNING: DATA FILE NOT IN ASCENDING SEQUENCE. RECORDS MAY HAVE BEEN MISSED.\n";
  // 01003 comes after 01005 and ends the take of 01004-01009: 01007 is missed.
  disk.write("ODD.DCT", as_written("A\n"));
  // 01001 is below the range and passed over, 01005 is taken, and the fall to 01003 stops the
  // take, so the count is 1 although 01007 also lies in the range.
  disk.write("ODD.TXT", as_written("01001, 0 , 1 \n01005, 0 , 1 \n01003, 0 , 1 \n01007, 0 , 1 \n"));
  // Every record taken, two codes going down: still one warning.
  disk.write("DOWN.DCT", as_written("A\n"));
  // The code falls twice, from 01005 to 01003 and from 01009 to 01001. The default range covers
  // all four records, so the count is 4 with a single warning.
  disk.write("DOWN.TXT", as_written("01005, 0 , 1 \n01003, 0 , 1 \n01009, 0 , 1 \n01001, 0 , 1 \n"));
  struct Case {
    const char* what;
    std::vector<std::string> replies;
    std::string count;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"listing", {"3", "ODD", "YES", "5", "01004-01009", "END", "", "1", "N", ""},
       count_line(1, " RECORDS LISTED"), 1},
      {"subset", {"4", "ODD", "OUT", "YES", "5", "01004-01009", "END", "", "1", "N", ""},
       count_line(1, " RECORDS PLACED IN OUTPUT FILE : OUT.TXT"), 1},
      {"all records", {"3", "DOWN", "N", "N", ""}, count_line(4, " RECORDS LISTED"), 1},
      {"in order", {"3", "POP", "N", "N", ""}, count_line(11, " RECORDS LISTED"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> replies = c.replies;
    replies.push_back("7");
    auto r = run_datautil(disk.path(), replies);
    EXPECT_EQ(r.status, 0);
    std::size_t warnings = 0;
    // Each search starts one past the last hit, so a repeated warning is counted as well. The
    // check of the ending below fixes the place of the warning, this one its number.
    for (std::size_t at = r.out.find(warning); at != std::string::npos; at = r.out.find(warning, at + 1)) ++warnings;
    EXPECT_EQ(warnings, c.warnings) << r.out;
    // The warning stands between the count line and the continue prompt; a run in order has
    // nothing between them.
    const std::string tail = c.count + (c.warnings ? warning : "") + kContinue + kEnd;
    EXPECT_TRUE(r.out.ends_with(tail)) << r.out;
  }
}

TEST_F(ListData, AnEmptySpecificationListsTheHeadingAndTwoRules) {
  // Use current looks at slot 1, which once held a code, not at the count.
  std::vector<std::string> replies{"3", "POP", "YES"};
  // The first round puts 01001 in slot 1; the second starts entering again and ends at once, which
  // leaves no entries but a slot that was once filled. Without the first round the case would not
  // arise.
  add(replies, entering({"01001"}));
  add(replies, {"5", "END", "", "1", "N", "", "7"});
  auto r = run_datautil(disk.path(), replies);
  EXPECT_EQ(r.out, menu_choice("3") + opened("POP", 3) + records_question("YES") + entered({"01001"}) +
                       entered({}) + spec_menu("1") + kAllItems + pop_listing({}) + kEnd);
  // Spells out the empty table once, so that the test does not rest on pop_listing alone.
  EXPECT_NE(r.out.find(kPopHeading + kPopRule + kPopRule + " 0  RECORDS LISTED\n"), std::string::npos);
}

TEST_F(ListData, ChosenItemsInTheirOrderWithNamesCutToEightAndOverflowMarks) {
  disk.write("BIG.DCT", as_written("POPULATION\nAREA\nINCOME\n"));
  // Each item takes two numbers of a record, printed in 2 and 10 columns. A number too wide for
  // its column is printed in full after a %: 123 gives %123. Rounding shows in 1234.5 as 1235, 2.5
  // as 3 and -0.4 as -0.
  disk.write("BIG.TXT", as_written("01001,123 ,12345678901 ,-7 , 1234.5 , 0 ,-0.4\n"
                                   "010010,-12 ,123456789012345 , 2.5 ,-99999999 , 0 , 0\n"));
  auto r = run_datautil(disk.path(), {"3", "BIG", "N", "YES", "3", "2", "1", "END", "", "7"});
  EXPECT_EQ(r.out, menu_choice("3") + opened("BIG", 3) + records_question("N") + "\n" + items_question("YES") +
                       item_number(3, "3") + item_number(3, "2") + item_number(3, "1") + item_number(3, "END") +
                       "\n"
                       "  ID       INCOME    AREA    POPULATI\n" +
                       kPopRule +
                       "01001   0        -0-7      1235%123%12345678901\n"
                       "010010  0         0 3 -99999999%-12%1234567890E+05\n" +
                       kPopRule + count_line(2, " RECORDS LISTED") + kContinue + kEnd);
}

// A data set of `items` items named ITEM1.. with one record whose values are
// the item numbers.
void put_wide(const TempDir& disk, const std::string& name, int items) {
  std::string dictionary, record = "01001";
  for (int i = 1; i <= items; ++i) {
    dictionary += "ITEM" + std::to_string(i) + "\n";
    // The second number is the item's own number, so a value printed under the wrong heading shows
    // at once.
    record += ", 0 , " + std::to_string(i) + " ";
  }
  disk.write(name + ".DCT", as_written(dictionary));
  disk.write(name + ".TXT", as_written(record + "\n"));
}

std::string wide_listing(const std::vector<int>& items) {
  std::string heading = "  ID   ", rule = "------  ", line = "01001  ";
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::string n = std::to_string(items[k]);
    heading += "    ITEM" + n;
    rule += k + 1 < items.size() ? "----------- " : "-----------";
    // Two columns for the first number and ten for the second, right-aligned: item 9 gives " 0",
    // nine blanks and "9".
    line += " 0" + std::string(10 - n.size(), ' ') + n;
  }
  return "\n" + heading + "\n" + rule + "\n" + line + "\n" + rule + "\n" + count_line(1, " RECORDS LISTED") +
         kContinue;
}

// The notice has a continue prompt of its own, so a script that goes over the limit needs one more
// empty reply than one that does not.
const std::string kLimit = "\nMORE THAN 6 ITEMS REQUESTED. ONLY FIRST SIX WILL BE LISTED.\n" + kContinue;

TEST(ListDataLimit, AtMostSixItemsAreListed) {
  StartFolder disk;
  put_wide(disk, "NINE", 9);
  put_wide(disk, "SIX", 6);
  auto all = run_datautil(disk.path(), {"3", "NINE", "N", "N", "", "", "7"});
  EXPECT_EQ(all.out, menu_choice("3") + opened("NINE", 9) + records_question("N") + kAllItems + kLimit +
                         wide_listing({1, 2, 3, 4, 5, 6}) + kEnd);
  // The record line of six items is 79 characters.
  std::size_t line = all.out.find("\n01001  ");
  // Must hold before the next line, which counts from this position.
  ASSERT_NE(line, std::string::npos);
  // Seven characters for the code and six times twelve for the items make 79.
  EXPECT_EQ(all.out.find('\n', line + 1) - line - 1, 79u);

  // Exactly six items is the edge of the limit: no notice and no extra prompt.
  auto six = run_datautil(disk.path(), {"3", "SIX", "N", "N", "", "7"});
  EXPECT_EQ(six.out, menu_choice("3") + opened("SIX", 6) + records_question("N") + kAllItems +
                         wide_listing({1, 2, 3, 4, 5, 6}) + kEnd);

  // Seven items are chosen, from 9 down to 3. The first six in the order of choice are kept, so 3
  // is dropped, not 9. "Y" and "E" serve here as YES and END do elsewhere.
  std::vector<std::string> replies{"3", "NINE", "N", "Y", "9", "8", "7", "6", "5", "4", "3", "E", "", "", "7"};
  std::string expected = menu_choice("3") + opened("NINE", 9) + records_question("N") + "\n" + items_question("Y");
  for (int i = 9; i >= 3; --i) expected += item_number(9, std::to_string(i));
  expected += item_number(9, "E") + kLimit + wide_listing({9, 8, 7, 6, 5, 4}) + kEnd;
  EXPECT_EQ(run_datautil(disk.path(), replies).out, expected);
}

TEST(ListDataEnds, BlankLinesEndTheFileAndAnIncompleteLastRecordIsIgnored) {
  StartFolder disk;
  disk.write("T.DCT", as_written("A\nB\n"));
  // The dictionary names two items, so each record needs two pairs after its code; the second
  // record stops after one.
  disk.write("T.TXT", as_written("01001, 0 , 1 , 0 , 2 \n01002, 0 , 3 \n"));
  disk.write("E.DCT", as_written("A\nB\n"));
  // A line of blanks and an empty line are the end of the data, not the start of an incomplete
  // record, so no notice is expected.
  disk.write("E.TXT", as_written("01001, 0 , 1 , 0 , 2 \n  \n\n"));
  const std::string incomplete = "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n";
  const std::string heading = "  ID       A    B\n", rule = "------  ----------- -----------\n";
  const std::string line = "01001   0         1 0         2\n";
  auto t = run_datautil(disk.path(), {"3", "T", "N", "N", "", "7"});
  EXPECT_EQ(t.out, menu_choice("3") + opened("T", 2) + records_question("N") + kAllItems + "\n" + heading + rule +
                       line + incomplete + rule + count_line(1, " RECORDS LISTED") + kContinue + kEnd);
  auto e = run_datautil(disk.path(), {"3", "E", "N", "N", "", "7"});
  EXPECT_EQ(e.out, menu_choice("3") + opened("E", 2) + records_question("N") + kAllItems + "\n" + heading + rule +
                       line + rule + count_line(1, " RECORDS LISTED") + kContinue + kEnd);
  // With no record at all the table still has its heading, both rules and a count of 0.
  disk.write("E.TXT", "");
  auto empty = run_datautil(disk.path(), {"3", "E", "N", "N", "", "7"});
  EXPECT_EQ(empty.out, menu_choice("3") + opened("E", 2) + records_question("N") + kAllItems + "\n" + heading +
                           rule + rule + count_line(0, " RECORDS LISTED") + kContinue + kEnd);
}

}  // namespace
