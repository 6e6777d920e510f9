// Choices 1 and 2 as a whole process in transcript mode: the file-name
// listing of drives A and B and the numbered dictionary listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/datautil/master_menu_text.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"
#include "tests/datautil/start_folder.h"

using testsupport::as_written;
using testsupport::menu_choice;
using testsupport::run_datautil;
using testsupport::StartFolder;
using testsupport::TempDir;

namespace {

// Drives the program through its two listing choices and compares whole transcripts, built from
// the prompts and rules kept here as constants. The first half uses a fixture with files on drives
// A and B; the second writes a dictionary for each test and asks for it by name. Replies are
// echoed after their prompts, so the expected text always carries what was typed. Each request is
// followed by the master menu again, and the final 7 gives a run its normal end.
const std::string kEnd = menu_choice("7");

// --- choice 1 ---------------------------------------------------------------

const std::string kDrivePrompt = "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : ";
// Ends as it does for an empty reply; any other reply is echoed between the blank and the line
// feed.
const std::string kContinue = "HIT RETURN TO CONTINUE? \n";

struct FileNames : ::testing::Test {
  StartFolder disk;
  // Drive A holds eight files (two lines of names), drive B two, one of
  // them without extension.
  const std::string listing_a =
      "CITY80  .DCT CITY80  .TXT CNTY80  .DCT CNTY80  .TXT NOTES        POP80   .DCT\n"
      "POP80   .TXT SPEC1   .SPC \n";
  // Without an extension the place of the period is blank as well, so README still fills its 13
  // characters.
  const std::string listing_b = "COUNTYNA.MES README       \n";
  void SetUp() override {
    // The files are made out of order and in mixed case, while the listing expects them sorted and
    // in capitals.
    for (const char* name : {"CNTY80.TXT", "CNTY80.DCT", "pop80.txt", "POP80.DCT", "city80.dct", "CITY80.TXT",
                             "SPEC1.SPC", "NOTES"})
      disk.write(std::string("A/") + name, as_written("X\n"));
    disk.write("B/README", "x");
    disk.write("B/COUNTYNA.MES", "x");
    // Not 8 + 3 names: never shown.
    disk.write("B/LONGERNAME.TXT", "x");
    // The name is short enough, but the extension has four letters.
    disk.write("B/A.TEXT", "x");
  }
};

TEST_F(FileNames, TheLettersAnywhereInTheReplyChooseTheDrives) {
  struct Case {
    std::string reply;
    // BAD counts for both drives because it holds a B and an A; C and X hold neither and go
    // straight to the closing prompt.
    bool a, b;
  } cases[] = {{"A", true, false},  {"a", true, false}, {"drive a", true, false}, {"B", false, true},
               {"AB", true, true},  {"ba", true, true}, {"BAD", true, true},      {"C", false, false},
               {"X", false, false}, {"", false, false}};
  for (const auto& c : cases) {
    auto r = run_datautil(disk.path(), {"1", c.reply, "", "7"});
    // A comes before B even for the reply ba, and each listing has its own empty line after it.
    std::string listed = (c.a ? listing_a + "\n" : "") + (c.b ? listing_b + "\n" : "");
    EXPECT_EQ(r.out, menu_choice("1") + kDrivePrompt + c.reply + "\n" + listed + kContinue + kEnd) << c.reply;
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(FileNames, AnEmptyDriveGivesTheErrorLineAndTheRequestGoesOn) {
  // A folder of its own is needed, since the fixture has already put files on drive A.
  TempDir empty;
  empty.mkdir("A");
  empty.write("B/ONE.TXT", "x");
  auto r = run_datautil(empty.path(), {"1", "ab", "anything", "7"});
  // The error takes the place of A's listing and B is still listed. The closing prompt accepts any
  // text and echoes it.
  EXPECT_EQ(r.out, menu_choice("1") + kDrivePrompt + "ab\nERROR  53 \n\nONE     .TXT \n\n" +
                       "HIT RETURN TO CONTINUE? anything\n" + kEnd);
  EXPECT_EQ(r.status, 0);
}

// --- choice 2 ---------------------------------------------------------------

const std::string kNamePrompt = "ENTER FILE NAME : ";
// One dash longer than the closing rule below; the two must not be merged into one constant.
const std::string kRule = "--------------------------------------\n";
const std::string kClosingRule = "-------------------------------------\n";
const std::string kHitReturn = "HIT RETURN TO CONTINUE\n";

// The name appears as the user typed it, drive and case included, not as the file is called on
// disk.
std::string heading(const std::string& name) { return "\nDATA DICTIONARY FOR FILE : " + name + "\n" + kRule; }

TEST(Dictionary, ListsEveryNameAfterItsNumberBetweenTheRules) {
  StartFolder disk;
  disk.write("B/pop.dct", as_written("TOTAL POPULATION\nHOUSEHOLDS, 1980\n  MEDIAN AGE\n"));
  // The file is pop.dct and the reply is b:Pop, so the lookup ignores case.
  auto r = run_datautil(disk.path(), {"2", "b:Pop", "", "7"});
  // The names are printed whole: the comma does not split the second, and the third keeps its two
  // leading blanks after the number.
  EXPECT_EQ(r.out, menu_choice("2") + kNamePrompt + "b:Pop\n" + heading("b:Pop") +
                       " 1  TOTAL POPULATION\n"
                       " 2  HOUSEHOLDS, 1980\n"
                       " 3    MEDIAN AGE\n" +
                       kClosingRule + kHitReturn + kEnd);
}

TEST(Dictionary, ANameWithAPeriodGetsTheNoticeBeforeAnyOpen) {
  StartFolder disk;
  // The file named in the first reply does exist, so the notice comes from the period and not from
  // a failed lookup.
  disk.write("POP80.DCT", as_written("TOTAL POPULATION\n"));
  auto r = run_datautil(disk.path(), {"2", "POP80.DCT", "", "POP80", "", "7"});
  EXPECT_EQ(r.out, menu_choice("2") + kNamePrompt + "POP80.DCT\nDO NOT USE EXTENSION.\nHIT RETURN TO CONTINUE.\n" +
                       kNamePrompt + "POP80\n" + heading("POP80") + " 1  TOTAL POPULATION\n" + kClosingRule +
                       kHitReturn + kEnd);
}

TEST(Dictionary, MissingDictionaryRetriesOrCancels) {
  StartFolder disk;
  disk.write("POP80.DCT", as_written("TOTAL POPULATION\n"));
  disk.write("ONLY.TXT", as_written("01001, 0 , 1 \n"));
  const std::string missing =
      "DICTIONARY FILE NOT FOUND ON DRIVE INDICATED\n"
      "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.";
  // The first empty reply accepts the retry, the second is given as a file name and brings error
  // 52 instead of 53, and the third accepts the retry again before pop80 succeeds.
  auto r = run_datautil(disk.path(), {"2", "ONLY", "", "", "", "pop80", "", "7"});
  EXPECT_EQ(r.out, menu_choice("2") + kNamePrompt + "ONLY\nERROR  53 \n" + missing + "\n" + kNamePrompt +
                       "\nERROR  52 \n" + missing + "\n" + kNamePrompt + "pop80\n" + heading("pop80") +
                       " 1  TOTAL POPULATION\n" + kClosingRule + kHitReturn + kEnd);
  // A small x cancels too, and the master menu comes back without another name prompt.
  r = run_datautil(disk.path(), {"2", "NOPE", "x", "7"});
  EXPECT_EQ(r.out, menu_choice("2") + kNamePrompt + "NOPE\nERROR  53 \n" + missing + "x\n" + kEnd);
}

TEST(Dictionary, AnEmptyDictionaryListsOnlyTheRules) {
  StartFolder disk;
  // One file holds what as_written makes of empty text, the other has no bytes at all; both must
  // count as a dictionary without names.
  disk.write("NONE.DCT", as_written(""));
  disk.write("ZERO.DCT", "");
  for (std::string name : {"NONE", "ZERO"}) {
    auto r = run_datautil(disk.path(), {"2", name, "", "7"});
    EXPECT_EQ(r.out, menu_choice("2") + kNamePrompt + name + "\n" + heading(name) + kClosingRule + kHitReturn + kEnd);
  }
}

TEST(Dictionary, ListsMoreThan32NamesInFull) {
  StartFolder disk;
  std::string names;
  std::string listed;
  for (int k = 1; k <= 40; ++k) {
    names += "ITEM " + std::to_string(k) + "\n";
    // The number is not padded, so from 10 on the names start one column further right.
    listed += " " + std::to_string(k) + "  ITEM " + std::to_string(k) + "\n";
  }
  disk.write("WIDE.DCT", as_written(names));
  auto r = run_datautil(disk.path(), {"2", "WIDE", "", "7"});
  EXPECT_EQ(r.out, menu_choice("2") + kNamePrompt + "WIDE\n" + heading("WIDE") + listed + kClosingRule + kHitReturn + kEnd);
}

TEST(Dictionary, ALongNameThatDoesNotFitAfterItsNumberStartsOnTheNextLine) {
  StartFolder disk;
  // The number with its blanks takes 4 columns, and 4 + 76 = 80 fills the screen line exactly.
  const std::string fits(76, 'F');   // up to the last column after " 1  "
  const std::string moved(77, 'M');
  const std::string wide(200, 'W');  // wider than the screen: moved, then runs on
  disk.write("LONG.DCT", as_written(fits + "\n" + moved + "\n" + wide + "\n"));
  auto r = run_datautil(disk.path(), {"2", "LONG", "", "7"});
  // A moved name leaves its number alone on the line, trailing blanks included. The 200 characters
  // then follow without a break, because a transcript holds no line feed where the screen would
  // wrap.
  EXPECT_EQ(r.out, menu_choice("2") + kNamePrompt + "LONG\n" + heading("LONG") + " 1  " + fits + "\n 2  \n" + moved +
                       "\n 3  \n" + wide + "\n" + kClosingRule + kHitReturn + kEnd);
}

}  // namespace
