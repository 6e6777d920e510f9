/*
 * Runs tev's d and r on libraries built byte by byte and compares the file left on disk with the
 * bytes expected. d marks slots as deleted and leaves the data, or changes nothing when a name
 * fails. r copies the active members into a new library with the number of slots answered at its
 * prompt, which then takes the place of the old one. The later tests cover failures, permissions,
 * links and hidden files of killed runs.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using DeleteTest = TevTest;
using ReorganizeTest = TevTest;

// Fills the one directory sector: slot 0 and three members, none unused. The 300, 1 and 129 bytes
// take 3, 1 and 2 sectors, starting at sectors 1, 4 and 5, so the file has 7 sectors.
LibraryBuilder three_members() {
  LibraryBuilder builder(1);
  builder.member(1, 0x00, "A       TXT", std::string(300, 'a'))
      .member(2, 0x00, "B       TXT", "b")
      .member(3, 0x00, "C       TXT", std::string(129, 'c'));
  return builder;
}

TEST_F(DeleteTest, MarksNamedMembersAndKeepsEverythingElse) {
  LibraryBuilder builder = three_members();
  // Byte 25 of slot 1 is set so that a d which rewrote the whole slot instead of its status would
  // show.
  builder.bytes()[32 + 25] = '\x42';  // reserved byte
  disk.write("lib", builder.build());
  RunResult r = tev({"d", "lib", "a.txt"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
  // The status of slot 1 is the only byte that may differ; the data of a.txt stays in the file.
  builder.bytes()[32] = '\xFE';
  EXPECT_EQ(disk.read("lib"), builder.build());
  r = tev({"t", "lib"});
  // The directory's sector, one of b.txt and two of c.txt make 4; the three of a.txt no longer
  // count. Slot 0 is among the 4 slots but in none of the other counts.
  EXPECT_NE(r.out.find("Total sectors             4\n"), std::string::npos);
  EXPECT_NE(r.out.find("4 slots, 1 deleted, 2 active, 0 unused"), std::string::npos);
  EXPECT_EQ(r.out.find("a.txt"), std::string::npos);
}

TEST_F(DeleteTest, OneNameNotAMemberDeletesNothing) {
  const std::string original = three_members().build();
  disk.write("lib", original);
  RunResult r = tev({"d", "lib", "b.txt", "x.txt"});
  EXPECT_EQ(r.out, "x.txt: not in library.\nerrors - library not updated\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib"), original);
}

// Of two active members of one stored name (a library made elsewhere) d
// takes the first and reports the later one, so nothing is deleted; a name
// that selects only deleted slots counts as found.
TEST_F(DeleteTest, FirstOfTwoNamesakesIsTakenAndDeletedOnesCountAsFound) {
  const std::string twice = LibraryBuilder(1)
                                .member(1, 0x00, "X       TXT", "1")
                                .member(2, 0xFE, "Y       TXT", "2")
                                .member(3, 0x00, "x       txt", "3")
                                .build();
  disk.write("lib", twice);
  RunResult r = tev({"d", "lib", "x.txt", "y.txt"});
  EXPECT_EQ(r.out, "x.txt: more than one member of this name, the first is taken\nerrors - library not updated\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib"), twice);
  // Now only the third X is active, so there is no later namesake to report. x.txt and X.txt both
  // select it, and names that differ only in case are not refused as duplicates.
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0xFE, "X       TXT", "1")
                        .member(2, 0xFE, "Y       TXT", "2")
                        .member(3, 0x00, "X       TXT", "3")
                        .build());
  r = tev({"d", "lib", "x.txt", "Y.TXT", "X.txt"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
  const std::string lib = disk.read("lib");
  for (int k : {1, 2, 3}) EXPECT_EQ(lib[k * 32], '\xFE') << k;
}

TEST_F(DeleteTest, NeedsNamesButOpensTheLibraryFirst) {
  RunResult r = tev({"d", "missing"});
  EXPECT_EQ(r.out, "missing: File open error\n");
  EXPECT_EQ(r.status, 1);
  disk.write("lib", three_members().build());
  r = tev({"d", "lib"});
  EXPECT_EQ(r.out, "TEV: delete by name only\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(ReorganizeTest, MembersFillNewSlotsInOrderWithoutGaps) {
  LibraryBuilder old(2);
  // Only status 0x00 is copied: the deleted slot 2 and slot 3 with its 0x80 are left out, and the
  // unused slots 5 and 6 leave no gap. The 256 bytes of slot 7 fill two sectors without filler.
  old.member(1, 0x00, "ONE     TXT", std::string(130, '1'))
      .member(2, 0xFE, "DEAD    TXT", "dead")
      .member(3, 0x80, "ODD     TXT", "odd")
      .member(4, 0x00, "FOUR    TXT", "4")
      .member(7, 0x00, "SEVEN      ", std::string(256, '7'));
  for (std::size_t k = 0; k < 8; ++k) old.bytes()[k * 32 + 16] = static_cast<char>('a' + k);  // reserved
  old.bytes()[12] = '\x09';  // slot 0's index
  disk.write("my.lbr", old.build());
  // 12 slots at 4 a sector make a directory of 3 sectors. The file name after the library has no
  // effect on r.
  RunResult r = tev({"r", "my.lbr", "ignored.txt"}, "12\r");
  EXPECT_EQ(r.out, "Old library has 8 slots\n" + prompt("12") +
                       "Copying: ONE     .TXT\nCopying: FOUR    .TXT\nCopying: SEVEN   .   \n");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(disk.exists("my.tmp"));

  // The new directory lies over the old one: bytes the prompt and the copy do
  // not set keep the old slot's bytes at the same position, zero beyond it.
  LibraryBuilder expected(3);
  std::string& bytes = expected.bytes();
  for (std::size_t k = 0; k < 8; ++k) {
    // Index and length are kept as well. member() sets them anew in slots 1 to 3, but slots 4 and
    // 7, now unused, still hold the old places of FOUR and SEVEN.
    bytes.replace(k * 32 + 12, 4, old.bytes().substr(k * 32 + 12, 4));
    bytes.replace(k * 32 + 16, 16, old.bytes().substr(k * 32 + 16, 16));
  }
  // Slot 0 keeps its old index 9, while its length becomes the 3 sectors of the new directory. The
  // explicit 2 keeps the zero byte in the string.
  bytes.replace(14, 2, std::string("\x03\0", 2));
  expected.member(1, 0x00, "ONE     TXT", std::string(130, '1'))
      .member(2, 0x00, "FOUR    TXT", "4")
      .member(3, 0x00, "SEVEN      ", std::string(256, '7'));
  const std::string lib = disk.read("my.lbr");
  EXPECT_EQ(lib, expected.build());
  EXPECT_EQ(lib.size(), (3 + 2 + 1 + 2) * 128u);
}

TEST_F(ReorganizeTest, ThreeMembersFitFourSlots) {
  disk.write("lib", three_members().build());
  // 4 slots are just enough for slot 0 and the three members. With no gaps to close, the result
  // equals the old library byte for byte.
  RunResult r = tev({"r", "lib"}, "4\r");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("lib"), three_members().build());
}

TEST_F(ReorganizeTest, TooFewSlotsLeavesTheLibraryUntouched) {
  LibraryBuilder builder(2);
  builder.member(1, 0x00, "A       TXT", "a")
      .member(2, 0x00, "B       TXT", "b")
      .member(3, 0x00, "C       TXT", "c")
      .member(5, 0x00, "D       TXT", "d");
  disk.write("lib.lbr", builder.build());
  // 4 slots leave three for members, so D fails when A, B and C are already copied; the old
  // library must still be untouched then.
  RunResult r = tev({"r", "lib.lbr"}, "4\r");
  EXPECT_EQ(r.out, "Old library has 8 slots\n" + prompt("4") +
                       "Copying: A       .TXT\nCopying: B       .TXT\nCopying: C       .TXT\n"
                       "Not enough room in new library\nErrors, library not updated\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib.lbr"), builder.build());
  EXPECT_FALSE(disk.exists("lib.tmp"));
}

TEST_F(ReorganizeTest, SecondRunReproducesTheSameBytes) {
  LibraryBuilder builder(2);
  builder.member(1, 0x00, "A       TXT", std::string(500, 'a'))
      .member(2, 0xFE, "B       TXT", "b")
      .member(3, 0x00, "C       TXT", "c");
  // Slot 1 now points to a new sector at the end, and the 4 sectors of its first data belong to no
  // slot. Without these and B, the library's 9 sectors shrink to 4.
  builder.member(1, 0x00, "A       TXT", "replaced a");
  disk.write("lib", builder.build());
  ASSERT_EQ(tev({"r", "lib"}, "8\r").status, 0);
  const std::string once = disk.read("lib");
  EXPECT_EQ(once.size(), (2 + 1 + 1) * 128u);
  ASSERT_EQ(tev({"r", "lib"}, "8\r").status, 0);
  EXPECT_EQ(disk.read("lib"), once);
}

TEST_F(ReorganizeTest, NoAnswerRemovesTheTemporaryLibrary) {
  const std::string original = three_members().build();
  disk.write("lib.lbr", original);
  RunResult r = tev({"r", "lib.lbr"});
  EXPECT_EQ(r.out, "Old library has 4 slots\n" + prompt("") + "TEV: no answer to slot prompt\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib.lbr"), original);
  EXPECT_FALSE(disk.exists("lib.tmp"));
}

TEST_F(ReorganizeTest, TemporaryLibraryLiesInTheLibrarysFolder) {
  disk.mkdir("sub.d");
  disk.write("sub.d/longlibraryname.lbr", three_members().build());
  RunResult r = tev({"r", "sub.d/longlibraryname.lbr"}, "8\r");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(disk.exists("sub.d/longlibr.tmp"));
  EXPECT_EQ(disk.read("sub.d/longlibraryname.lbr").size(), (2 + 3 + 1 + 2) * 128u);
}

TEST_F(ReorganizeTest, NewLibraryKeepsThePermissionsOfTheOld) {
  for (mode_t mode : {0600, 0640}) {
    disk.write("lib", three_members().build());
    // r puts a new file in place of this one, so the mode has to be carried over; otherwise a
    // library of mode 0600 could become readable to others.
    ASSERT_EQ(chmod((disk / "lib").c_str(), mode), 0);
    ASSERT_EQ(tev({"r", "lib"}, "8\r").status, 0);
    struct stat st {};
    ASSERT_EQ(stat((disk / "lib").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
    EXPECT_EQ(disk.read("lib").size(), (2 + 3 + 1 + 2) * 128u);
  }
}

// r builds under a hidden name of its own: a file that bears the name of
// the old temporary rule, the library's own included, stands in nobody's way
// and is never touched.
TEST_F(ReorganizeTest, FilesOfTheOldTemporaryNameAreNoHindrance) {
  const std::string original = three_members().build();
  disk.write("x.tmp", original);
  RunResult r = tev({"r", "x.tmp"}, "8\r");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(disk.read("x.tmp").size(), (2 + 3 + 1 + 2) * 128u);
  std::remove((disk / "x.tmp").c_str());
  const struct {
    const char* library;
    const char* temporary;
  } cases[] = {{"try.lbr", "try.tmp"}, {"my.lib.lbr", "my.tmp"}, {"sub/x.lbr", "sub/x.tmp"}};
  for (const auto& c : cases) {
    disk.write(c.library, original);
    disk.write(c.temporary, "the user's own file");
    r = tev({"r", c.library}, "8\r");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(disk.read(c.temporary), "the user's own file");
    EXPECT_EQ(disk.read(c.library).size(), (2 + 3 + 1 + 2) * 128u);
  }
  // The listings include hidden names, so they also show that no temporary library is left behind.
  EXPECT_EQ(disk.names(), (std::vector<std::string>{"my.lib.lbr", "my.tmp", "sub", "try.lbr", "try.tmp"}));
  EXPECT_EQ(disk.names("sub"), (std::vector<std::string>{"x.lbr", "x.tmp"}));
}

// A killed r leaves its hidden library; the next run that locks the library
// for itself removes it, and only what no process holds and no running
// process made: tev's own forms of killed runs of r, u and e.
TEST_F(ReorganizeTest, LeftoversOfKilledRunsGoWithTheNextExclusiveLock) {
  const std::string original = three_members().build();
  disk.write("lib", original);
  {
    testsupport::Process killed(TEV_BIN, {"r", "lib"}, disk.path());
    // At the prompt the hidden library already exists, and SIGKILL gives r no chance to remove it.
    ASSERT_TRUE(killed.wait_for("Number of slots to allocate: "));
    killed.signal(SIGKILL);
    killed.finish();
  }
  const std::vector<std::string> after_kill = disk.names();
  ASSERT_EQ(after_kill.size(), 2u);  // the library and the killed run's hidden one
  // t shares its lock with other runs: it removes nothing.
  EXPECT_EQ(tev({"t", "lib"}).status, 0);
  EXPECT_EQ(disk.names(), after_kill);
  const std::string dead = "2147483646";  // above any process id the system gives
  const std::string alive = std::to_string(getpid());
  // Each name misses the form or the condition of a leftover: the first has the id of this running
  // test, the second a letter in its number, the third no number, the fourth nothing after the
  // dash, the last no leading dot.
  const std::vector<std::string> not_leftovers = {".lib." + alive + "-0", ".lib." + dead + "x-0", ".lib.notes",
                                                  ".lib.1-", "lib.tmp"};
  for (const char* command : {"d", "u", "r"}) {
    SCOPED_TRACE(command);
    disk.write(".lib." + dead + "-0", "left by a killed r");
    disk.write(".a.txt." + dead + "-3", "left by a killed e");
    disk.write(".lib." + dead + "-7", "held by a run");
    for (const std::string& name : not_leftovers) disk.write(name, "not a leftover");
    // This name has a dead process id like the two removed, so only the lock keeps the file. The
    // test holds the lock until the run is over.
    const int held = open((disk / (".lib." + dead + "-7")).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const std::string c = command;
    RunResult r = c == "d" ? tev({"d", "lib", "a.txt"}) : tev({c, "lib"}, "8\r");
    close(held);
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> left = not_leftovers;
    left.push_back(".lib." + dead + "-7");
    left.push_back("lib");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(disk.names(), left);
  }
}

TEST_F(ReorganizeTest, ThroughALinkTheFileItLeadsToIsReplacedAndTheLinkStays) {
  LibraryBuilder old(1);
  old.member(1, 0x00, "A       TXT", "a").member(2, 0xFE, "B       TXT", std::string(500, 'b'));
  disk.write("real/lib.lbr", old.build());
  ASSERT_EQ(symlink("real/lib.lbr", (disk / "link.lbr").c_str()), 0);
  RunResult r = tev({"r", "link.lbr"}, "4\r");
  EXPECT_EQ(r.status, 0) << r.out;
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and could not tell whether the link is
  // still there.
  ASSERT_EQ(lstat((disk / "link.lbr").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  const std::string lib = disk.read("real/lib.lbr");
  EXPECT_EQ(lib.size(), 2 * 128u);
  EXPECT_EQ(lib.substr(128), padded("a"));
  EXPECT_FALSE(disk.exists("real/lib.tmp"));
  EXPECT_FALSE(disk.exists("link.tmp"));
}

TEST_F(ReorganizeTest, MemberPastTheEndIsFatalAndTheLibraryStays) {
  LibraryBuilder builder = three_members();
  // The file ends with sector 6, but slot 3 now claims sectors 4 to 12. The read fails at C, after
  // A and B are copied, and the half-made library must not replace the old one.
  builder.slot(3, 0x00, "C       TXT", 4, 9);
  disk.write("lib", builder.build());
  RunResult r = tev({"r", "lib"}, "4\r");
  EXPECT_EQ(r.out.substr(r.out.rfind("Copying")), "Copying: C       .TXT\nTEV: read error\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib"), builder.build());
}

}  // namespace
}  // namespace tevtest
