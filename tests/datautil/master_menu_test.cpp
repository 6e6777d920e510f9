// The master menu as a whole process in transcript mode: choices, refusals,
// the end of the program and its exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"
#include "tests/datautil/start_folder.h"
#include "tests/datautil/master_menu_text.h"

using testsupport::run_datautil;
using testsupport::StartFolder;
using testsupport::TempDir;

namespace {

// Checks how the first prompt sorts replies and how a run ends, by comparing whole transcripts. A
// number in range starts a request, one out of range brings a fresh menu after a return, and text
// that is no number brings back just the prompt. Exit statuses tell the endings apart: 0 for
// choice 7, 1 for a break at the end of input, 2 for a fatal error.
const std::string& kMenu = testsupport::kMasterMenu;

std::string prompt(const std::string& reply) { return "ENTER NUMBER : " + reply + "\n"; }

}  // namespace

TEST(MasterMenu, MatchesTheTranscriptExampleByteForByte) {
  StartFolder disk;
  disk.write("POP.DCT", testsupport::as_written("TOTAL POPULATION\nHOUSEHOLDS\n"));
  // The empty reply after 9 answers the out-of-range message, and the one after pop answers the
  // end of the listing.
  auto r = run_datautil(disk.path(), {"9", "", "2", "pop", "", "7"});
  EXPECT_EQ(r.out, kMenu + prompt("9") + "INPUT OUT OF RANGE. HIT RETURN TO CONTINUE\n" + kMenu + prompt("2") +
                       "ENTER FILE NAME : pop\n"
                       "\n"
                       "DATA DICTIONARY FOR FILE : pop\n"
                       "--------------------------------------\n"
                       " 1  TOTAL POPULATION\n"
                       " 2  HOUSEHOLDS\n"
                       "-------------------------------------\n"
                       "HIT RETURN TO CONTINUE\n" +
                       kMenu + prompt("7"));
  EXPECT_EQ(r.status, 0);
}

TEST(MasterMenu, ChoiceSevenEndsWithoutAMessage) {
  StartFolder disk;
  auto r = run_datautil(disk.path(), {"7"});
  EXPECT_EQ(r.out, kMenu + prompt("7"));
  EXPECT_EQ(r.status, 0);
}

TEST(MasterMenu, LeadingZerosAndSurroundingBlanksSelectTheChoice) {
  StartFolder disk;
  // No reply follows, so the input ends at the file name prompt. Reaching that prompt proves that
  // choice 2 was taken, and the break explains status 1.
  for (std::string reply : {"2", "02", "002", "  2  "}) {
    auto r = run_datautil(disk.path(), {reply});
    EXPECT_EQ(r.out, kMenu + prompt(reply) + "ENTER FILE NAME : \n*Break*\n") << reply;
    EXPECT_EQ(r.status, 1);
  }
}

TEST(MasterMenu, OutOfRangeShowsAFreshMenu) {
  StartFolder disk;
  // 0 and 8 are the neighbours of the valid choices; the 30 digits are too many for a machine
  // integer and must still count as out of range, not wrap to a choice.
  for (std::string reply : {"0", "8", "99999", "123456789012345678901234567890"}) {
    auto r = run_datautil(disk.path(), {reply, "", "7"});
    EXPECT_EQ(r.out, kMenu + prompt(reply) + "INPUT OUT OF RANGE. HIT RETURN TO CONTINUE\n" + kMenu + prompt("7"))
        << reply;
  }
}

TEST(MasterMenu, RepliesThatAreNotDigitsAskAgainWithoutANewMenu) {
  StartFolder disk;
  // A sign, a decimal point or a blank between digits is enough for a refusal, even where the
  // value would be a valid choice.
  for (std::string reply : {"", "   ", "3.0", "+3", "-1", "3A", "3 4"}) {
    auto r = run_datautil(disk.path(), {reply, "", "7"});
    EXPECT_EQ(r.out, kMenu + prompt(reply) + "INPUT ERROR. HIT RETURN TO CONTINUE.\n" + prompt("7")) << reply;
    EXPECT_EQ(r.status, 0);
  }
}

TEST(MasterMenu, ACommaIsRefusedByTheFieldPromptItself) {
  StartFolder disk;
  // This refusal does not wait for a return, so 7 follows directly.
  auto r = run_datautil(disk.path(), {"1,2", "7"});
  EXPECT_EQ(r.out, kMenu + prompt("1,2") + "?Redo from start\n" + prompt("7"));
}

TEST(MasterMenu, EndOfInputIsABreakWithStatusOne) {
  StartFolder disk;
  auto r = run_datautil(disk.path(), {});
  EXPECT_EQ(r.out, kMenu + "ENTER NUMBER : \n*Break*\n");
  EXPECT_EQ(r.status, 1);
}

TEST(MasterMenu, RepliesEndAtALineFeedWithACarriageReturnDroppedAndAreCutAt255) {
  StartFolder disk;
  std::string long_reply(300, '7');
  // Raw input is passed because the line ends matter: 8 and the empty reply end in CR LF, the
  // others in a bare line feed. The last 7 would leave the program if the tail of the long reply
  // were kept as a reply of its own.
  auto r = testsupport::run_program(DATAUTIL_BIN, {}, disk.path(), "8\r\n\r\n" + long_reply + "\n7\n");
  std::string cut(255, '7');
  // The 7 answers the message and is echoed right after it, so it is not a menu choice; the input
  // then ends at the new menu.
  EXPECT_EQ(r.out, kMenu + prompt("8") + "INPUT OUT OF RANGE. HIT RETURN TO CONTINUE\n" + kMenu + prompt(cut) +
                       "INPUT OUT OF RANGE. HIT RETURN TO CONTINUE7\n" + kMenu + "ENTER NUMBER : \n*Break*\n");
}

TEST(MasterMenu, AFatalErrorPrintsTheErrorLineAndTheReportWithStatusTwo) {
  StartFolder disk;  // no folder A: drive A is not ready
  auto r = run_datautil(disk.path(), {"1", "A"});
  // A missing folder is fatal, unlike an empty one, which gives error 53 and goes on.
  const std::string head = kMenu + prompt("1") + "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : A\nERROR  71 \n\nDisk not Ready in ";
  // Compares up to the words before the routine's name and leaves the name itself open.
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.status, 2);
}
