// Choice 5 as a whole process in transcript mode: the vertical combine of
// two data sets, its dialogues, the item selection, the record pairing and
// its match failures, with the written files compared byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/datautil/combine_screens.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"
#include "tests/datautil/start_folder.h"

using namespace combinetest;
using testsupport::as_written;
using testsupport::run_datautil;
using testsupport::StartFolder;
using testsupport::TempDir;

namespace {

const std::string kNotice =
    "THIS FUNCTION ASSUMES THAT THE TWO INPUT FILES HAVE THE SAME RECORD COUNT\n"
    "AND ARE IN THE SAME SEQUENCE.\n"
    "ANY MATCH FAILURE WILL RESULT IN TERMINATION OF THE REQUEST AND DELETION OF\n"
    "THE OUTPUT FILE. THE TWO MISMATCHED IDS WILL BE PRINTED.\n"
    "\n";

// An empty reply here cancels the request and brings the menu back, with no error line.
std::string input1(const std::string& reply) {
  return answered("ENTER INPUT 1 FILE NAME (OR JUST RETURN TO CANCEL REQUEST) : ", reply);
}
// Unlike at input 1, an empty reply is no cancel: it is an unusable name and gives error 52, then
// the retry prompt, where `X` cancels.
std::string input2(const std::string& reply) { return answered("ENTER INPUT 2 FILE NAME : ", reply); }
std::string output(const std::string& reply) { return answered("ENTER OUTPUT FILE NAME : ", reply); }

// The parentheses matter: they give 59 copies of '-', while braces would make a two-character
// string of the codes 59 and '-'. The constant must also stay above kSelectionMenu, since globals
// of one file are initialized in the order of their definitions.
const std::string kRule59(59, '-');
// The prompt of mode() is not part of this text, because a refused reply repeats the prompt alone,
// without the menu.
const std::string kSelectionMenu =
    "\fITEM SELECTION AND ORDERING OPTIONS\n" + kRule59 +
    "\n"
    "1. ALL DATA ITEMS FROM BOTH INPUT FILES WILL BE PLACED IN\n"
    "   THE OUTPUT FILE (INPUT FILE 1 SEQUENCE FOLLOWED BY INPUT\n"
    "   FILE 2 SEQUENCE.\n"
    "\n"
    "2. USER WILL SELECT AND ORDER ITEMS\n" +
    kRule59 + "\n";
std::string mode(const std::string& reply) { return answered("ENTER NUMBER : ", reply); }

const std::string kItemByItem =
    "\nSELECT ITEMS FROM EITHER INPUT FILE (1 OR 2) IN THE ORDER OF OUTPUT DESIRED.\n" + std::string(75, '-') + "\n";
std::string from_file(const std::string& reply) {
  return answered("ENTER FILE FROM WHICH NEXT ITEM IS TO BE TAKEN (1 OR 2) (OR 'END') : ", reply);
}
// A refused number repeats this prompt and keeps the file already chosen. The limit is the item
// count of that file: 3 is refused for HOUS and accepted for POP.
std::string item(const std::string& reply) {
  return answered("ENTER THE NUMBER OF THE DESIRED ITEM FROM THAT FILE : ", reply);
}

// The screen lines of a pass that paired the records of `ids`, then the
// count line.
std::string matched(const std::vector<std::string>& ids) {
  std::string s;
  for (const auto& id : ids) s += id + " MATCHED\n";
  return s;
}
// Ends in kContinue, so a run that reaches this line needs an empty reply before its next menu
// choice.
std::string records_output(int count) { return " " + std::to_string(count) + "  RECORDS OUTPUT\n" + kContinue; }
// Has no prompt of its own: deleted() follows it and carries the single HIT RETURN of a failed
// pass.
std::string match_failure(const std::string& id1, const std::string& id2) {
  return "MATCH FAILURE ON INPUT FILES. ID1=" + id1 + "  ID2=" + id2 + "\n";
}
std::string deleted(const std::string& base) { return "OUTPUT FILE : " + base + " DELETED.\n" + kContinue; }

// Codes 01001, 01003, ... and one-item records holding `value0 + k`.
std::vector<std::string> codes(int n) {
  // codes(100) runs from 01001 to 1001 + 2 * 99, so 01199, ascending and without repeats. `%05d`
  // supplies the leading zero, and eight bytes hold the five digits and the terminator with room
  // left.
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) {
    char code[8];
    std::snprintf(code, sizeof code, "%05d", 1001 + 2 * k);
    out.push_back(code);
  }
  return out;
}
std::string one_item_records(const std::vector<std::string>& ids, int value0) {
  // Ids 01001 and 01003 with value0 1000 give `01001, 0 , 1000 ` and `01003, 0 , 1001 `, the
  // spacing in which datautil writes records. The sum is unsigned because k is, so value0 must not
  // be negative.
  std::string s;
  for (std::size_t k = 0; k < ids.size(); ++k) s += ids[k] + ", 0 , " + std::to_string(value0 + k) + " \n";
  return s;
}

// GoogleTest builds a new fixture for each test, so SetUp writes both data sets afresh. They hold
// the same three ids in the same order, which lets them pair in full.
struct Combine : ::testing::Test {
  StartFolder disk;
  void SetUp() override {
    // Numbers in other forms than the standard one come out rewritten.
    write_data_set(disk, "POP", "TOTAL POPULATION\nHOUSEHOLDS\nMEDIAN AGE\n",
                   "01001, 0 , 32259 , 0 , 10786 , 1 , 28.3 \n"
                   "01003,0,78556,0,2.7776E4,1,32.10\n"
                   "01005, 2 , 24756 , 0 , 8584 , 0 , 31.4 \n");
    write_data_set(disk, "HOUS", "HOUSING UNITS\nVACANT UNITS\n",
                   "01001, 0 , 11676 , 0 , 656 \n"
                   "01003, 0 , 34433 , 0 ,-5 \n"
                   "01005, 0 , 9634 , 0 , 857 \n");
  }
  // The run up to the selection mode menu, with the inputs and output given.
  std::string up_to_selection(const std::string& in1, const std::string& in2, const std::string& out) {
    return choice("5") + kNotice + input1(in1) + input2(in2) + output(out) + kSelectionMenu;
  }
  void expect_no_output(const std::string& base) {
    EXPECT_FALSE(disk.exists(base + ".TXT"));
    EXPECT_FALSE(disk.exists(base + ".DCT"));
  }
};

TEST_F(Combine, AllItemsTakeInput1ThenInput2) {
  auto r = run_datautil(disk.path(), {"5", "POP", "HOUS", "OUT", "1", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("POP", "HOUS", "OUT") + mode("1") + matched({"01001", "01003", "01005"}) +
                       records_output(3) + kEnd);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("OUT.DCT"),
            as_written("TOTAL POPULATION\nHOUSEHOLDS\nMEDIAN AGE\nHOUSING UNITS\nVACANT UNITS\n"));
  EXPECT_EQ(disk.read("OUT.TXT"), as_written("01001, 0 , 32259 , 0 , 10786 , 1 , 28.3 , 0 , 11676 , 0 , 656 \n"
                                             "01003, 0 , 78556 , 0 , 27776 , 1 , 32.1 , 0 , 34433 , 0 ,-5 \n"
                                             "01005, 2 , 24756 , 0 , 8584 , 0 , 31.4 , 0 , 9634 , 0 , 857 \n"));
}

TEST_F(Combine, SelectionModeRefusesOtherReplies) {
  // A refused mode costs two replies, the mode and the empty one for the notice. Of the three
  // empty replies after `A`, the first answers its notice, the second is itself a refused mode and
  // the third answers that notice. `01` is then taken as 1.
  auto r = run_datautil(disk.path(), {"5", "POP", "HOUS", "OUT", "0", "", "3", "", "A", "", "", "", "01", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("POP", "HOUS", "OUT") + mode("0") + kInputError + mode("3") + kInputError +
                       mode("A") + kInputError + mode("") + kInputError + mode("01") +
                       matched({"01001", "01003", "01005"}) + records_output(3) + kEnd);
}

TEST_F(Combine, ItemByItemTakesTheChosenOrderWithRepeats) {
  // Replies are taken strictly in turn, so a notice missed or added shifts the rest of the run.
  // END is refused while the list is empty, and `End` even later, but `THE END` is taken. The list
  // comes out as (2, 1), (1, 3), (2, 1).
  auto r = run_datautil(disk.path(),
                        {"5", "POP", "HOUS", "OUT", "2",
                         "END", "",                                           // before any item: refused
                         "3", "", "2", "0", "", "-1", "", "1.5", "", "A", "", "3", "", "1",  // (2, 1)
                         "1", "3",                                            // (1, 3)
                         "End", "", "2", "1",                                 // (2, 1) again
                         "THE END", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("POP", "HOUS", "OUT") + mode("2") + kItemByItem + from_file("END") + kInputError +
                       from_file("3") + kInputError + from_file("2") + item("0") + kInputError + item("-1") +
                       kInputError + item("1.5") + kInputError + item("A") + kInputError + item("3") + kInputError +
                       item("1") + from_file("1") + item("3") + from_file("End") + kInputError + from_file("2") +
                       item("1") + from_file("THE END") + matched({"01001", "01003", "01005"}) + records_output(3) +
                       kEnd);
  EXPECT_EQ(disk.read("OUT.DCT"), as_written("HOUSING UNITS\nMEDIAN AGE\nHOUSING UNITS\n"));
  // The number in front of a value moves with it: MEDIAN AGE of 01001 comes out as ` 1 , 28.3`,
  // that of 01005 as ` 0 , 31.4`.
  EXPECT_EQ(disk.read("OUT.TXT"), as_written("01001, 0 , 11676 , 1 , 28.3 , 0 , 11676 \n"
                                             "01003, 0 , 34433 , 1 , 32.1 , 0 , 34433 \n"
                                             "01005, 0 , 9634 , 0 , 31.4 , 0 , 9634 \n"));
}

TEST_F(Combine, LowerCaseEndEndsTheList) {
  auto r = run_datautil(disk.path(), {"5", "POP", "HOUS", "OUT", "2", "1", "2", "end", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("POP", "HOUS", "OUT") + mode("2") + kItemByItem + from_file("1") + item("2") +
                       from_file("end") + matched({"01001", "01003", "01005"}) + records_output(3) + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written("01001, 0 , 10786 \n01003, 0 , 27776 \n01005, 0 , 8584 \n"));
}

TEST_F(Combine, ADataSetCombinedWithItselfHoldsEveryPairTwice) {
  // Both inputs may be one data set, here under two spellings; the rule against equal names
  // concerns the output.
  auto r = run_datautil(disk.path(), {"5", "HOUS", "hous", "TWICE", "1", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("HOUS", "hous", "TWICE") + mode("1") + matched({"01001", "01003", "01005"}) +
                       records_output(3) + kEnd);
  EXPECT_EQ(disk.read("TWICE.DCT"), as_written("HOUSING UNITS\nVACANT UNITS\nHOUSING UNITS\nVACANT UNITS\n"));
  EXPECT_EQ(disk.read("TWICE.TXT"), as_written("01001, 0 , 11676 , 0 , 656 , 0 , 11676 , 0 , 656 \n"
                                               "01003, 0 , 34433 , 0 ,-5 , 0 , 34433 , 0 ,-5 \n"
                                               "01005, 0 , 9634 , 0 , 857 , 0 , 9634 , 0 , 857 \n"));
}

TEST_F(Combine, HundredRecordsEachArePairedInFull) {
  // Input 1 holds the values 1 to 100 and input 2 the values 1000 to 1099, so a value from the
  // wrong side or from a neighbouring record shows up. The last expected line is `01199, 0 , 100 ,
  // 0 , 1099 `.
  auto ids = codes(100);
  write_data_set(disk, "A/ONE", "ITEM ONE\n", one_item_records(ids, 1));
  write_data_set(disk, "B/TWO", "ITEM TWO\n", one_item_records(ids, 1000));
  auto r = run_datautil(disk.path(), {"5", "A:ONE", "B:TWO", "B:BOTH", "1", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("A:ONE", "B:TWO", "B:BOTH") + mode("1") + matched(ids) + records_output(100) + kEnd);
  std::string expected;
  for (std::size_t k = 0; k < ids.size(); ++k)
    expected += ids[k] + ", 0 , " + std::to_string(1 + k) + " , 0 , " + std::to_string(1000 + k) + " \n";
  EXPECT_EQ(disk.read("B/BOTH.TXT"), as_written(expected));
}

TEST_F(Combine, EveryMismatchEndsThePassAndDeletesTheOutput) {
  // An input that ends early (either one) fails with the last pair's ids;
  // different ids fail at their pair; an empty input at once with empty
  // ids; an incomplete last record ends it without a match failure.
  auto ids = codes(100);
  // The 99 ids 01001 to 01197. After the 99th pair one input has 01199 left and the other nothing;
  // the failure then names ids[98], 01197, for both sides, whichever input is the shorter.
  const std::vector<std::string> all_but_last(ids.begin(), ids.end() - 1);
  write_data_set(disk, "ONE", "ITEM ONE\n", one_item_records(ids, 1));
  write_data_set(disk, "TWO", "ITEM TWO\n", one_item_records(all_but_last, 1));
  write_data_set(disk, "OTHER", "ITEM\n", "01001, 0 , 1 \n01003, 0 , 2 \n01007, 0 , 3 \n01009, 0 , 4 \n");
  write_data_set(disk, "EMPTY", "ITEM\n", "");
  // The third record stops after the leading 0 of its second item, so 01005 gets no MATCHED line
  // although HOUS has that id.
  write_data_set(disk, "SHORT", "ITEM 1\nITEM 2\n", "01001, 0 , 1 , 0 , 2 \n01003, 0 , 3 , 0 , 4 \n01005, 0 , 5 , 0 \n");
  struct Case {
    const char* first;
    const char* second;
    std::vector<std::string> matched;
    std::string ending;
  };
  const Case cases[] = {
      {"ONE", "TWO", all_but_last, match_failure(ids[98], ids[98])},
      {"TWO", "ONE", all_but_last, match_failure(ids[98], ids[98])},
      {"POP", "OTHER", {"01001", "01003"}, match_failure("01005", "01007")},
      {"EMPTY", "HOUS", {}, match_failure("", "")},
      {"HOUS", "SHORT", {"01001", "01003"}, "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n"},
  };
  // The rounds share one disk and the name OUT, so the check that closes a round also shows that
  // the next one starts without an old output.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    auto r = run_datautil(disk.path(), {"5", c.first, c.second, "OUT", "1", "", "7"});
    EXPECT_EQ(r.out, up_to_selection(c.first, c.second, "OUT") + mode("1") + matched(c.matched) + c.ending +
                         deleted("OUT") + kEnd);
    expect_no_output("OUT");
  }
}

TEST_F(Combine, TwoEmptyInputsGiveAnEmptyDataSet) {
  write_data_set(disk, "EMPTY", "ITEM\n", "");
  // Blank lines at the end of a data file are no record.
  disk.write("BLANK.TXT", as_written("\n  \n"));
  disk.write("BLANK.DCT", as_written("OTHER ITEM\n"));
  // With no record on either side both inputs end together, which counts as a full match of zero
  // pairs; one empty input against a filled one is a match failure instead. Both output files are
  // still written.
  auto r = run_datautil(disk.path(), {"5", "EMPTY", "BLANK", "OUT", "1", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("EMPTY", "BLANK", "OUT") + mode("1") + records_output(0) + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(""));
  EXPECT_EQ(disk.read("OUT.DCT"), as_written("ITEM\nOTHER ITEM\n"));
}

TEST_F(Combine, InputsWithoutItemsGiveRecordsOfTheirIdsAlone) {
  // With no item to choose, file `1` is refused at the file prompt itself, and END is accepted on
  // an empty list, which it is not when the inputs have items.
  write_data_set(disk, "IDS", "", "01001\n01003\n");
  auto r = run_datautil(disk.path(), {"5", "IDS", "IDS", "OUT", "2", "1", "", "END", "", "7"});
  EXPECT_EQ(r.out, up_to_selection("IDS", "IDS", "OUT") + mode("2") + kItemByItem + from_file("1") + kInputError +
                       from_file("END") + matched({"01001", "01003"}) + records_output(2) + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written("01001\n01003\n"));
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(""));
}

TEST_F(Combine, MoreThan32ItemsInAllNeedItemByItem) {
  std::string names;
  std::string record = "01001";
  for (int k = 1; k <= 20; ++k) {
    names += "ITEM " + std::to_string(k) + "\n";
    record += ", 0 , " + std::to_string(k) + " ";
  }
  write_data_set(disk, "WIDE", names, record + "\n");
  std::vector<std::string> replies = {"5", "WIDE", "WIDE", "OUT", "1", "2"};
  // The two inputs have 40 items together. Option 1 is refused with a line that waits for no key,
  // so `2` follows `1` directly in the replies.
  std::string expected = up_to_selection("WIDE", "WIDE", "OUT") + mode("1") +
                         "MORE THAN 32 ITEMS IN ALL. USE OPTION 2.\n" + mode("2") + kItemByItem;
  std::string dictionary;
  std::string combined = "01001,";
  // The sources alternate and the number rises every second round: k = 0 gives (1, 1), k = 1 gives
  // (2, 1), k = 2 gives (1, 2) and k = 31 gives (2, 16).
  for (int k = 0; k < 32; ++k) {
    const std::string source = k % 2 == 0 ? "1" : "2";
    const int number = k / 2 % 20 + 1;
    replies.insert(replies.end(), {source, std::to_string(number)});
    expected += from_file(source) + item(std::to_string(number));
    dictionary += "ITEM " + std::to_string(number) + "\n";
    // `combined` starts with the id and its comma, so the first pair takes no separator: `01001, 0
    // , 1 , 0 , 1 , 0 , 2`. The closing space is added at the comparison.
    combined += std::string(k == 0 ? "" : " ,") + " 0 , " + std::to_string(number);
  }
  // A 33rd item is refused; the list can still end.
  replies.insert(replies.end(), {"1", "", "END", "", "7"});
  // The refusal comes at the file prompt, before an item number is asked for.
  expected += from_file("1") + kInputError + from_file("END") + matched({"01001"}) + records_output(1) + kEnd;
  auto r = run_datautil(disk.path(), replies);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(dictionary));
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(combined + " \n"));
}

TEST_F(Combine, AnEmptyFirstNameCancels) {
  auto r = run_datautil(disk.path(), {"5", "", "7"});
  EXPECT_EQ(r.out, choice("5") + kNotice + input1("") + kEnd);
}

TEST_F(Combine, InputNamesAreAskedAgainAfterEachRefusal) {
  // BIG needs a data file, even an empty one, because a missing data file is reported before a
  // fault in the dictionary.
  disk.write("BIG.TXT", as_written(""));
  std::string big;
  for (int k = 1; k <= 33; ++k) big += "ITEM " + std::to_string(k) + "\n";
  disk.write("BIG.DCT", as_written(big));
  disk.write("NODICT.TXT", as_written("01001, 0 , 1 \n"));
  // ABCDEFGHI has nine characters and gives error 52; NONE, a usable name without a file, gives
  // 53. Once POP is accepted, refusals return to the input 2 prompt. The two empty replies after
  // POP are a refused name and the answer to its retry prompt.
  auto r = run_datautil(disk.path(), {"5",        "POP.TXT", "", "NONE", "", "NODICT", "", "BIG", "", "ABCDEFGHI", "",
                                      "POP",      "",        "", "POP.", "", "NODICT", "", "HOUS", "OUT", "1", "", "7"});
  EXPECT_EQ(r.out, choice("5") + kNotice + input1("POP.TXT") +
                       answered("DO NOT USE EXTENSION. HIT RETURN TO CONTINUE.", "") + input1("NONE") + error_line(53) +
                       missing_data_file() + input1("NODICT") + error_line(53) + missing_dictionary() + input1("BIG") +
                       retry_or_cancel("MORE THAN 32 ITEMS IN DICTIONARY.") + input1("ABCDEFGHI") + error_line(52) +
                       missing_data_file() + input1("POP") + input2("") + error_line(52) + missing_data_file() +
                       input2("POP.") + answered("DO NOT USE EXTENSION. HIT RETURN TO CONTINUE.", "") +
                       input2("NODICT") + error_line(53) + missing_dictionary() + input2("HOUS") + output("OUT") +
                       kSelectionMenu + mode("1") + matched({"01001", "01003", "01005"}) + records_output(3) + kEnd);
}

TEST_F(Combine, AnyReplyButAnEmptyOneCancelsAtAMissingFile) {
  // `X` at input 2 drops the whole request, POP included, so the following `5` is a menu choice
  // and starts afresh. `no` shows that the reply need not be the X the prompt names.
  auto r = run_datautil(disk.path(), {"5", "POP", "NONE", "X", "5", "NONE", "no", "7"});
  EXPECT_EQ(r.out, choice("5") + kNotice + input1("POP") + input2("NONE") + error_line(53) + missing_data_file("X") +
                       choice("5") + kNotice + input1("NONE") + error_line(53) + missing_data_file("no") + kEnd);
}

TEST_F(Combine, AnOutputNameOfAnInputOrWithAPeriodIsAskedAgain) {
  const std::string pop_txt = disk.read("POP.TXT");
  const std::string pop_dct = disk.read("POP.DCT");
  const std::string hous_txt = disk.read("HOUS.TXT");
  const std::string hous_dct = disk.read("HOUS.DCT");
  // POP and hous are refused without a pause and take no extra reply. The first empty reply
  // answers the extension notice of OUT.TXT; the second is an empty output name, error 52.
  auto r = run_datautil(disk.path(), {"5", "POP", "HOUS", "POP", "hous", "OUT.TXT", "", "", "TOOLONGNAME", "OUT", "1",
                                      "", "7"});
  EXPECT_EQ(r.out, choice("5") + kNotice + input1("POP") + input2("HOUS") + output("POP") + kMustDiffer +
                       output("hous") + kMustDiffer + output("OUT.TXT") +
                       answered("DO NOT USE EXTENSION. HIT RETURN TO CONTINUE.", "") + output("") + error_line(52) +
                       output("TOOLONGNAME") + error_line(52) + output("OUT") + kSelectionMenu + mode("1") +
                       matched({"01001", "01003", "01005"}) + records_output(3) + kEnd);
  // The inputs must come through unchanged, although both their names were offered as output.
  EXPECT_EQ(disk.read("POP.TXT"), pop_txt);
  EXPECT_EQ(disk.read("POP.DCT"), pop_dct);
  EXPECT_EQ(disk.read("HOUS.TXT"), hous_txt);
  EXPECT_EQ(disk.read("HOUS.DCT"), hous_dct);
}

}  // namespace
