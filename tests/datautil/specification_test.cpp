// The specification menu of choices 3 and 4 as a whole process: the entry
// dialogue with its ordering rules and messages, the pattern scan, and spec
// files saved and loaded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// Drives the specification menu inside choice 3 or 4 with scripted replies and compares the
// complete transcript, and for saved specifications the bytes of the file. A test enters, loads or
// scans a specification, then usually displays it with choice 2 or uses it with choice 1 to show
// what the table really holds. The current specification lasts from one request to the next within
// a run, so the order of replies matters. The replies and the expected screens are built side by
// side and must stay in step: a message ending in kContinue needs an empty reply, the others none.
const std::string kRejectedAboveEnd = "LAST ENTRY REJECTED. RANGE START>RANGE END.\n" + kContinue;
const std::string kRejectedBelowPrevious = "LAST ENTRY REJECTED. RANGE START<PRECEEDING RANGE END.\n" + kContinue;
// Takes no reply, as with the form 3 message below: the next code is asked for at once.
const std::string kInvalid = "INVALID INPUT. REENTER.\n";
const std::string kFormThreeAlone = "FORM 3 NOT ALLOWED IN COMBINATION WITH OTHER FORMS. LAST ENTRY IGNORED.\n";

// Choice 3 on POP up to the specification menu.
const std::string kOpened = menu_choice("3") + opened("POP", 3) + records_question("Y");
// The replies that kOpened echoes; a change to one needs the same change to the other.
std::vector<std::string> opening() { return {"3", "POP", "Y"}; }

// Puts the POP data set on a new disk for each test, so spec files saved by one test are not seen
// by another.
struct Specification : ::testing::Test {
  StartFolder disk;
  void SetUp() override { put_pop(disk); }

  // Runs choice 3 on POP with `menu` replies at the specification menu, then
  // leaves with choice 6 and ends the program.
  testsupport::RunResult at_menu(const std::vector<std::string>& menu) {
    // The menu replies have to end back at the specification menu. If they stop inside a dialogue,
    // the 6 and 7 added here are taken as answers to it.
    std::vector<std::string> replies = opening();
    add(replies, menu);
    add(replies, {"6", "7"});
    return run_datautil(disk.path(), replies);
  }
};

TEST_F(Specification, MenuNumbersOutsideOneToSixAskAgain) {
  std::vector<std::string> replies = opening();
  // Each refused number takes an empty reply, and then only the prompt is repeated, not the menu.
  // "06" counts as 6 and leaves for the master menu, where 7 ends the program.
  add(replies, {"7", "", "0", "", "A", "", "1 2", "", "06", "7"});
  auto r = run_datautil(disk.path(), replies);
  EXPECT_EQ(r.out, kOpened + spec_menu("7") + kInputError + answered("ENTER NUMBER : ", "0") + kInputError +
                       answered("ENTER NUMBER : ", "A") + kInputError + answered("ENTER NUMBER : ", "1 2") +
                       kInputError + answered("ENTER NUMBER : ", "06") + kEnd);
}

TEST_F(Specification, UseCurrentNeedsASpecificationMadeOnce) {
  // Answering N to the records question makes the default specification the current one, so choice
  // 1, refused in the first request, works in the third. The default reaches 56045, and 560449
  // falls inside it because codes compare as text: at the fifth character 4 comes before 5.
  auto r = run_datautil(disk.path(), {"3", "POP", "Y", "1", "", "6",  // none yet
                                      "3", "POP", "N", "N", "",        // the default specification
                                      "3", "POP", "Y", "1", "N", "", "7"});
  EXPECT_EQ(r.out, kOpened + spec_menu("1") + "CURRENT RANGE SPECS NOT AVAILABLE.\n" + kContinue + spec_menu("6") +
                       menu_choice("3") + opened("POP", 3) + records_question("N") + kAllItems +
                       pop_listing({"00000", "01000", "01001", "010010", "01003", "01005", "01006", "02000",
                                    "02001", "560449", "56045"}) +
                       kOpened + spec_menu("1") + kAllItems +
                       pop_listing({"00000", "01000", "01001", "010010", "01003", "01005", "01006", "02000",
                                    "02001", "560449", "56045"}) +
                       kEnd);
}

TEST_F(Specification, EntryDialogueAppliesTheOrderingRulesAndRefusals) {
  // A rejected entry does not move the limit that the next one is held against. After 01009-01020
  // both following ranges are rejected, so 01025 is compared with 01020 and kept; then 01020-01030
  // fails against 01025. Codes have five or six characters, which rules out 0100, 1009 and
  // 0100900. END is accepted with inner blanks but not in lower case.
  std::vector<std::string> entries = {
      "01 001 - 01 009",  // inner blanks are dropped
      "01009-01020",      // may start at the previous end
      "01010-01030",      // starts below the previous end
      "01040-01035",      // start above end
      "01025",            // a single area above the previous end
      "01020-01030",      // below the single area before it
      "0100?",            // form 3 after other entries
      "end", "", "0100", "010010-1009", "01001-0100900", "0100101009",
      "010300-010400",    // a city range
      "E N D",
  };
  std::vector<std::string> replies = opening();
  replies.push_back("5");
  for (const auto& e : entries) {
    replies.push_back(e);
    // Only the two ordering rejections wait for a return. An empty reply after any other entry
    // would be read as the next entry and refused.
    if (e == "01010-01030" || e == "01040-01035" || e == "01020-01030") replies.push_back("");
  }
  add(replies, {"", "2", "", "6", "7"});
  auto r = run_datautil(disk.path(), replies);
  std::string expected = kOpened + spec_menu("5") + kEntryInstructions + code_entry("01 001 - 01 009") +
                         code_entry("01009-01020") + code_entry("01010-01030") + kRejectedBelowPrevious +
                         code_entry("01040-01035") + kRejectedAboveEnd + code_entry("01025") +
                         code_entry("01020-01030") + kRejectedBelowPrevious + code_entry("0100?") + kFormThreeAlone;
  // Same entries in the same order as in the reply list above, since the transcript is compared as
  // a whole.
  for (std::string refused : {"end", "", "0100", "010010-1009", "01001-0100900", "0100101009"})
    expected += code_entry(refused) + kInvalid;
  // Only the four accepted entries are displayed, and a single area shows as one code, not as a
  // range.
  expected += code_entry("010300-010400") + code_entry("E N D") + kClosingNotice +
              displayed({"01001-01009", "01009-01020", "01025", "010300-010400"}) + spec_menu("6") + kEnd;
  EXPECT_EQ(r.out, expected);
}

// A single area behaves as a range whose start and end are equal: after 01001-01009, the area
// 01005 starts below 01009 and is rejected, while 01009 is not below it and may even be repeated.
TEST_F(Specification, ASingleAreaIsOrderedLikeARange) {
  struct Case {
    std::vector<std::string> entries;
    const char* rejected;  // the entry rejected, if any
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {{"01009", "01001"}, "01001", {"01009"}},
      {{"01001-01009", "01005"}, "01005", {"01001-01009"}},
      {{"01001-01009", "01009", "01009"}, nullptr, {"01001-01009", "01009", "01009"}},  // equal to the end
  };
  for (const Case& c : cases) {
    std::vector<std::string> replies = opening();
    replies.push_back("5");
    std::string expected = kOpened + spec_menu("5") + kEntryInstructions;
    for (const auto& e : c.entries) {
      replies.push_back(e);
      expected += code_entry(e);
      // The null check has to come first, because comparing a string with a null pointer is
      // undefined.
      if (c.rejected != nullptr && e == c.rejected) {
        replies.push_back("");
        expected += kRejectedBelowPrevious;
      }
    }
    add(replies, {"END", "", "2", "", "6", "7"});
    auto r = run_datautil(disk.path(), replies);
    EXPECT_EQ(r.out, expected + code_entry("END") + kClosingNotice + displayed(c.kept) + spec_menu("6") + kEnd)
        << c.entries.back();
  }
}

TEST_F(Specification, EndAtOnceLeavesNoEntries) {
  // The empty reply after END answers the closing notice, the one after 2 the display.
  auto r = at_menu({"5", "END", "", "2", ""});
  EXPECT_EQ(r.out, kOpened + entered({}) + displayed({}) + spec_menu("6") + kEnd);
}

// The 279th code is ignored without ending the dialogue, so END is still needed, and the 278 codes
// before it stay in the table.
TEST_F(Specification, TheTableTakes278Entries) {
  std::vector<std::string> codes;
  for (int i = 1; i <= 279; ++i) {
    // Five digits and the terminating null.
    char code[6];
    std::snprintf(code, sizeof code, "%05d", i);
    codes.push_back(code);
  }
  std::vector<std::string> replies = opening();
  replies.push_back("5");
  add(replies, codes);
  add(replies, {"END", "", "2", "", "6", "7"});
  auto r = run_datautil(disk.path(), replies);
  std::string expected = kOpened + spec_menu("5") + kEntryInstructions;
  for (int i = 0; i < 278; ++i) expected += code_entry(codes[static_cast<std::size_t>(i)]);
  // The display is expected without the last code, 00279, which is why the range stops one short
  // of the end.
  expected += code_entry("00279") + "SPECIFICATION TABLE FULL. LAST ENTRY IGNORED.\n" + code_entry("END") +
              kClosingNotice + displayed(std::vector<std::string>(codes.begin(), codes.end() - 1)) +
              spec_menu("6") + kEnd;
  EXPECT_EQ(r.out, expected);
}

// --- pattern scan ------------------------------------------------------------

TEST_F(Specification, APatternSelectsMatchingCodesInFileOrderAndTheFileIsReadAgain) {
  // A pattern as first entry starts the scan at once and closes the entry dialogue, so no END
  // follows. The listing under choice 1 then starts again from the first record, although the scan
  // has already gone through the data file.
  auto r = run_datautil(disk.path(), {"3", "POP", "Y", "5", "??000", "", "1", "N", "", "7"});
  EXPECT_EQ(r.out, kOpened + spec_menu("5") + kEntryInstructions + code_entry("??000") +
                       "00000 SELECTED\n01000 SELECTED\n02000 SELECTED\n" +
                       count_line(3, " AREA CODES SELECTED.") + kClosingNotice + spec_menu("1") + kAllItems +
                       pop_listing({"00000", "01000", "02000"}) + kEnd);
}

TEST_F(Specification, APatternStopsOnceTheCodesPassItsLeadingCharacters) {
  // Out of order after 02000: a scan that read on would take 01009.
  disk.write("ODD.DCT", as_written("A\n"));
  disk.write("ODD.TXT", as_written("00009, 0 , 1 \n01001, 0 , 1 \n010019, 0 , 1 \n01011, 0 , 1 \n"
                                   "02000, 0 , 1 \n01009, 0 , 1 \n"));
  // The characters before the first question mark are 0100. 00009 lies below them and is passed
  // over, 01001 and 010019 match, the sixth character being ignored, and 01011 is the first code
  // above them.
  auto stops = run_datautil(disk.path(), {"3", "ODD", "Y", "5", "0100?", "", "2", "", "6", "7"});
  const std::string opened_odd = menu_choice("3") + opened("ODD", 1) + records_question("Y");
  EXPECT_EQ(stops.out, opened_odd + spec_menu("5") + kEntryInstructions + code_entry("0100?") +
                           "01001 SELECTED\n010019 SELECTED\n" + count_line(2, " AREA CODES SELECTED.") +
                           kClosingNotice + displayed({"01001", "010019"}) + spec_menu("6") + kEnd);
  // With a question mark in front there are no leading characters to stop at, so the whole file is
  // read and 01009 is found behind 02000.
  auto whole = run_datautil(disk.path(), {"3", "ODD", "Y", "5", "?100?", "", "6", "7"});
  EXPECT_EQ(whole.out, opened_odd + spec_menu("5") + kEntryInstructions + code_entry("?100?") +
                           "01001 SELECTED\n010019 SELECTED\n01009 SELECTED\n" +
                           count_line(3, " AREA CODES SELECTED.") + kClosingNotice + spec_menu("6") + kEnd);
  // No code matches, which is a normal result: a count of 0 and no error.
  auto none = run_datautil(disk.path(), {"3", "ODD", "Y", "5", "9????", "", "6", "7"});
  EXPECT_EQ(none.out, opened_odd + spec_menu("5") + kEntryInstructions + code_entry("9????") +
                          count_line(0, " AREA CODES SELECTED.") + kClosingNotice + spec_menu("6") + kEnd);
}

TEST_F(Specification, APatternMatchingMoreThan278RecordsKeepsTheFirst278) {
  std::string data, selected;
  for (int i = 1; i <= 280; ++i) {
    char code[6];
    std::snprintf(code, sizeof code, "%05d", i);
    data += std::string(code) + ", 0 , 1 \n";
    // The expected lines stop at 278 while the data goes on to 280, so two matching records are
    // left over.
    if (i <= 278) selected += std::string(code) + " SELECTED\n";
  }
  disk.write("MANY.DCT", as_written("A\n"));
  disk.write("MANY.TXT", as_written(data));
  auto r = run_datautil(disk.path(), {"3", "MANY", "Y", "5", "?????", "", "6", "7"});
  EXPECT_EQ(r.out, menu_choice("3") + opened("MANY", 1) + records_question("Y") + spec_menu("5") +
                       kEntryInstructions + code_entry("?????") + selected +
                       "SPECIFICATION TABLE FULL. ONLY FIRST 278 AREA CODES SELECTED.\n" +
                       count_line(278, " AREA CODES SELECTED.") + kClosingNotice + spec_menu("6") + kEnd);
}

// --- spec files ----------------------------------------------------------------

const std::string kSaveName = "ENTER NEW FILE NAME : ";
const std::string kLoadName = "ENTER NAME OF FILE CONTAINING SPECS : ";
// Used as a prompt with answered(), so the reply, empty or X, is echoed straight after it.
const std::string kNotFound =
    "SPEC FILE NOT FOUND ON DRIVE SPECIFIED.\nHIT JUST RETURN TO TRY AGAIN. HIT 'X' THEN HIT RETURN TO CANCEL";
const std::string kAlreadyPresent =
    "FILE WITH THIS NAME ALREADY PRESENT.\nHIT JUST RETURN TO CONTINUE. HIT 'X' THEN RETURN TO CANCEL.";
// Begins with a line break because the load ends the name line with an empty line, as it also does
// before the count of a good file.
const std::string kNotValid = "\nSPEC FILE NOT VALID. NO SPECS INPUT.\n" + kContinue;

TEST_F(Specification, ASavedSpecificationLoadsBackTheSame) {
  disk.mkdir("B");
  std::vector<std::string> replies = opening();
  add(replies, entering({"01001-01003", "01005", "02000-02001"}));
  // Entering END at once empties the current specification between saving and loading, so what
  // choice 2 shows can only come from the file. The name is given in lower case the second time
  // and still finds the saved file.
  add(replies, {"4", "B:SOUTH.SPC", "5", "END", "", "3", "b:south.spc", "", "2", "", "6", "7"});
  auto r = run_datautil(disk.path(), replies);
  // Error 53 after the save name is the normal course for a new file: the name is looked up first,
  // not found, and the save goes on.
  EXPECT_EQ(r.out, kOpened + entered({"01001-01003", "01005", "02000-02001"}) + spec_menu("4") +
                       answered(kSaveName, "B:SOUTH.SPC") + error_line(53) +
                       count_line(3, " RANGE SPECS OUTPUT") + entered({}) + spec_menu("3") +
                       answered(kLoadName, "b:south.spc") + "\n" + count_line(3, " RANGE SPECS INPUT") +
                       kClosingNotice + displayed({"01001-01003", "01005", "02000-02001"}) + spec_menu("6") + kEnd);
  // One line per entry, start and end each in quotes. A single area is written as a range with the
  // same code twice, and loads back as a single area.
  EXPECT_EQ(disk.read("B/SOUTH.SPC"), as_written("\"01001\",\"01003\"\n\"01005\",\"01005\"\n\"02000\",\"02001\"\n"));
}

TEST_F(Specification, SavingOverAFileAsksFirst) {
  disk.write("OLD.SPC", "old");
  std::vector<std::string> replies = entering({"01001"});
  // The first X returns to the specification menu without saving, the empty reply the second time
  // replaces the file. Error 53 is not shown here, as the file is found.
  add(replies, {"4", "OLD.SPC", "X", "4", "OLD.SPC", ""});
  auto r = at_menu(replies);
  EXPECT_EQ(r.out, kOpened + entered({"01001"}) + spec_menu("4") + answered(kSaveName, "OLD.SPC") +
                       answered(kAlreadyPresent, "X") + spec_menu("4") + answered(kSaveName, "OLD.SPC") +
                       answered(kAlreadyPresent, "") + count_line(1, " RANGE SPECS OUTPUT") + spec_menu("6") + kEnd);
  EXPECT_EQ(disk.read("OLD.SPC"), as_written("\"01001\",\"01001\"\n"));
}

TEST_F(Specification, AnEmptySpecificationSavesAnEmptyFileAndLoadsBackEmpty) {
  // A file without entries is valid: it loads with a count of 0 instead of the message for an
  // invalid file.
  auto r = at_menu({"5", "END", "", "4", "NONE.SPC", "3", "NONE.SPC", "", "2", ""});
  EXPECT_EQ(r.out, kOpened + entered({}) + spec_menu("4") + answered(kSaveName, "NONE.SPC") + error_line(53) +
                       count_line(0, " RANGE SPECS OUTPUT") + spec_menu("3") + answered(kLoadName, "NONE.SPC") +
                       "\n" + count_line(0, " RANGE SPECS INPUT") + kClosingNotice + displayed({}) +
                       spec_menu("6") + kEnd);
  EXPECT_EQ(disk.read("NONE.SPC"), as_written(""));
}

TEST_F(Specification, AMissingSpecFileRetriesOrCancelsToNoEntries) {
  // Written by hand rather than by choice 4: codes without quotes, blanks around the quotes and
  // the comma, blank lines, and no end mark. It loads as two entries.
  disk.write("HAND.SPC", "01001,01009\r\n \"02000\" , \"02001\"\r\n\r\n  \r\n");
  // The first missing file is retried with another name, the second cancelled with X. The cancel
  // also drops the two entries loaded from HAND.SPC, so the display at the end is empty.
  auto r = at_menu({"5", "01001", "END", "", "3", "GONE.SPC", "", "HAND.SPC", "", "3", "GONE.SPC", "X", "2", ""});
  EXPECT_EQ(r.out, kOpened + entered({"01001"}) + spec_menu("3") + answered(kLoadName, "GONE.SPC") +
                       error_line(53) + answered(kNotFound, "") + answered(kLoadName, "HAND.SPC") + "\n" +
                       count_line(2, " RANGE SPECS INPUT") + kClosingNotice + spec_menu("3") +
                       answered(kLoadName, "GONE.SPC") + error_line(53) + answered(kNotFound, "X") + displayed({}) +
                       spec_menu("6") + kEnd);
}

TEST_F(Specification, SpecFilesTheTableCannotTakeAreNotLoaded) {
  std::string many;
  // The entries are all equal, which the ordering rule allows, so only their number, one above the
  // limit of 278, keeps this file out.
  for (int i = 0; i < 279; ++i) many += "\"01001\",\"01001\"\r\n";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"MANY.SPC", many},
      {"HALF.SPC", "\"01001\",\"01009\"\r\n\"01010\"\r\n\x1a"},
      // Not ascending: a start below the end of the entry before, a start above its end.
      {"DOWN.SPC", "\"01001\",\"01009\"\r\n\"01009\",\"01009\"\r\n\"01005\",\"01005\"\r\n\x1a"},
      {"BACK.SPC", "\"01001\",\"01001\"\r\n\"01009\",\"01003\"\r\n\x1a"},
  };
  // The first request of the run: nothing of a file that is not loaded makes
  // a specification for use current.
  std::vector<std::string> menu;
  std::string expected = kOpened;
  for (const auto& [name, bytes] : files) {
    disk.write(name, bytes);
    // Loads each file and displays the table right after it, so entries taken in before the bad
    // line was met would show up.
    add(menu, {"3", name, "", "2", ""});
    expected += spec_menu("3") + answered(kLoadName, name) + kNotValid + displayed({});
  }
  add(menu, {"1", ""});
  auto r = at_menu(menu);
  EXPECT_EQ(r.out, expected + spec_menu("1") + "CURRENT RANGE SPECS NOT AVAILABLE.\n" + kContinue + spec_menu("6") +
                       kEnd);
}

TEST_F(Specification, RefusedSpecFileNamesNeverEndTheProgram) {
  // A refused name ends a save at once and returns to the menu, whereas a load offers another try,
  // which X declines. That is why BAD*NAME has no further reply and the two load names have one
  // each.
  auto r = at_menu({"4", "BAD*NAME", "3", "", "X", "3", "A/B.SPC", "X"});
  EXPECT_EQ(r.out, kOpened + spec_menu("4") + answered(kSaveName, "BAD*NAME") + error_line(52) + spec_menu("3") +
                       answered(kLoadName, "") + error_line(52) + answered(kNotFound, "X") + spec_menu("3") +
                       answered(kLoadName, "A/B.SPC") + error_line(52) + answered(kNotFound, "X") + spec_menu("6") +
                       kEnd);
  EXPECT_EQ(r.status, 0);
}

TEST_F(Specification, ASpecFileNeverOverwritesTheDataFileInUse) {
  const std::string before = disk.read("POP.TXT");
  // The data file was opened as POP, without extension and in upper case; pop.txt is still
  // recognized as the same file. The refusal takes no reply and returns to the specification menu.
  auto r = at_menu({"4", "pop.txt"});
  EXPECT_EQ(r.out, kOpened + spec_menu("4") + answered(kSaveName, "pop.txt") +
                       "OUTPUT FILE MUST DIFFER FROM INPUT FILES.\n" + spec_menu("6") + kEnd);
  EXPECT_EQ(disk.read("POP.TXT"), before);
}

}  // namespace
