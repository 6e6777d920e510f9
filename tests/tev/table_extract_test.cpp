/*
 * Runs tev as a whole process on library files built in memory and compares what it prints, its
 * exit status and the files it leaves. The commands t, e and p are the subject; r and u join in
 * for one round trip. LibraryBuilder puts a directory of 32-byte slots, four to a 128-byte sector,
 * in front of the members' data, and the fixture's disk is the folder tev runs in. Expected
 * contents go through padded, because members come out in whole sectors filled up with \x1A. Names
 * not found and files refused turn the status to 1 without stopping the other members.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using TableTest = TevTest;
using ExtractTest = TevTest;

const char* const kHeading = "Name         Index    Length (sectors)\n";
const char* const kRule = "-----------------------------\n";

// The table of a library: its heading, the directory's line, `members`,
// the rule, the total and the summary line.
std::string table(const std::string& directory, const std::string& members, const std::string& total,
                  const std::string& summary) {
  // `total` brings its own newline, so the one added here makes the empty line before the summary.
  return std::string(kHeading) + directory + members + kRule + total + "\n" + summary;
}

// In the second case two directory sectors give 8 slots: the directory's own, 2 deleted, 3 active
// and 2 unused. Data starts at sector 2: foo.txt (200 bytes) takes sectors 2 and 3, the deleted
// members hold 4 and 5, and readme. (1300 bytes, 11 sectors) starts at 6. The empty member still
// shows an index, 17, with length 0. The total 2 + 2 + 11 + 0 = 15 leaves the deleted data out.
TEST_F(TableTest, ListsTheActiveMembersThatTheNamesSelect) {
  const struct {
    const char* what;
    std::string library_name;
    std::string library;
    // With no names the active members are all listed. Names select but do not order: b.txt is
    // given before A.TXT, yet a.txt comes first because its slot does.
    std::vector<std::string> names;
    std::string out;
    int status;
  } cases[] = {
      {"a fresh library", "lib", LibraryBuilder(1).build(), {},
       table("Directory       1         1\n", "", "Total sectors             1\n",
             "Library lib has 4 slots, 0 deleted, 0 active, 3 unused\n"),
       0},
      {"odd statuses counted as deleted", "Lib.LBR",
       LibraryBuilder(2)
           .member(1, 0x00, "FOO     TXT", std::string(200, 'f'))
           .member(2, 0x80, "ODD     TXT", "odd")
           .member(3, 0xFE, "GONE    TXT", "gone")
           .member(4, 0x00, "README     ", std::string(1300, 'r'))
           .member(5, 0x00, "ABCDEFGHXYZ", "")
           .build(),
       {},
       table("Directory       2         2\n",
             "foo.txt         2         2\n"
             "readme.         6        11\n"
             "abcdefgh.xyz   17         0\n",
             "Total sectors            15\n", "Library Lib.LBR has 8 slots, 2 deleted, 3 active, 2 unused\n"),
       0},
      {"file names list only the members they select", "lib",
       LibraryBuilder(2)
           .member(1, 0x00, "A       TXT", std::string(300, 'a'))
           .member(2, 0x00, "B       TXT", "b")
           .member(3, 0xFE, "C       TXT", "c")
           .build(),
       {"b.txt", "c.txt", "A.TXT"},
       table("Directory       2         2\n", "a.txt           2         3\nb.txt           5         1\n",
             "Total sectors             6\n", "Library lib has 8 slots, 1 deleted, 2 active, 4 unused\n") +
           "c.txt: not in library.\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disk.write(c.library_name, c.library);
    std::vector<std::string> args{"t", c.library_name};
    args.insert(args.end(), c.names.begin(), c.names.end());
    RunResult r = tev(args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
  }
}

TEST_F(ExtractTest, AllActiveMembersInWholeSectors) {
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "FOO     TXT", std::string(200, 'f'))
                        .member(2, 0xFE, "GONE    TXT", "gone")
                        .member(3, 0x00, "EMPTY      ", "")
                        .build());
  RunResult r = tev({"e", "lib"});
  EXPECT_EQ(r.out, "Extracting foo.txt\nExtracting empty.\n");
  EXPECT_EQ(r.status, 0);
  // 200 bytes fill one sector and 72 bytes of the next; the stored length counts sectors, so the
  // 56 bytes of fill come out too.
  EXPECT_EQ(disk.read("foo.txt"), std::string(200, 'f') + std::string(56, '\x1A'));
  EXPECT_EQ(disk.read("empty"), "");  // a blank extension: no final full stop
  EXPECT_FALSE(disk.exists("gone.txt"));
}

// A name selects the member of its slot form, in either case (readme and
// readme. alike); both names are found.
TEST_F(ExtractTest, NamedMembersInEitherCaseAndDeletedNamesNotFound) {
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "A       TXT", "a")
                        .member(2, 0xFE, "B       TXT", "b")
                        .member(3, 0x00, "README     ", "r")
                        .build());
  // The output follows the slots, not the arguments, and readme is extracted once though two names
  // select it. The deleted b.txt is reported after the extractions.
  RunResult r = tev({"e", "lib", "readme", "b.txt", "A.TXT", "readme."});
  EXPECT_EQ(r.out, "Extracting a.txt\nExtracting readme.\nb.txt: not in library.\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(disk.exists("readme"));
  EXPECT_EQ(disk.read("a.txt"), padded("a"));
}

// Of two active slots of one stored name (a library made elsewhere) e and p
// take the first and report each later one once; nothing else is lost.
TEST_F(ExtractTest, FirstOfTwoSlotsOfOneNameIsTaken) {
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "X       TXT", "first")
                        .member(2, 0x00, "x       txt", "second")
                        .member(3, 0x00, "X       TXT", "third")
                        .build());
  // One line each for slots 2 and 3. Slot 2 is stored in lower case and still counts as the same
  // name.
  const char* const reports = "x.txt: more than one member of this name, the first is taken\n"
                              "x.txt: more than one member of this name, the first is taken\n";
  RunResult r = tev({"e", "lib", "x.txt"});
  EXPECT_EQ(r.out, std::string("Extracting x.txt\n") + reports);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("x.txt"), padded("first"));
  // Without names on the command line the repeated slots are found as well, and the reports follow
  // the member's data instead of breaking into it.
  r = tev({"p", "lib"});
  EXPECT_EQ(r.out, "Extracting x.txt\n" + padded("first") + reports);
  EXPECT_EQ(r.status, 1);
}

TEST_F(ExtractTest, UnsafeNamesAreNotCreated) {
  // tev runs one folder down, so that a file made through ../ would land in the fixture's own
  // folder, where the test can look for it.
  disk.mkdir("work");
  disk.write("work/lib", LibraryBuilder(2)
                             .member(1, 0x00, "B:FOO   TXT", "drive")
                             .member(2, 0x00, "../X    TXT", "up")
                             .member(3, 0x00, "..         ", "dots")
                             .member(4, 0x00, "A\x01      TXT", "ctl")
                             .member(5, 0x00, "OK      TXT", "ok")
                             .member(6, 0x00, "/TMP    TXT", "root")
                             .build());
  RunResult r = testsupport::run_tev(disk / "work", {"e", "lib"});
  // The second slot's name is shown with its stop, so .. with a blank extension reads as three
  // dots. Slot 5 is extracted between refused ones: a refusal must not end the run.
  EXPECT_EQ(r.out, "Extracting b:foo.txt\n - can't create output file\n"
                   "Extracting ../x.txt\n - can't create output file\n"
                   "Extracting ...\n - can't create output file\n"
                   "Extracting a\x01.txt\n - can't create output file\n"
                   "Extracting ok.txt\n"
                   "Extracting /tmp.txt\n - can't create output file\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("work/ok.txt"), padded("ok"));
  EXPECT_FALSE(disk.exists("x.txt"));
  EXPECT_FALSE(disk.exists("work/b:foo.txt"));
}

TEST_F(ExtractTest, ReplacesAnExistingFileAndNeverWritesThroughALink) {
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "A       TXT", "new a")
                        .member(2, 0x00, "L       TXT", "new l")
                        .build());
  // Much longer than the new 128 bytes, so old text left behind the new data would show.
  disk.write("a.txt", std::string(1000, 'o'));
  disk.write("target", "keep me");
  ASSERT_EQ(symlink((disk / "target").c_str(), (disk / "l.txt").c_str()), 0);
  tev({"e", "lib"});
  EXPECT_EQ(disk.read("a.txt"), padded("new a"));
  EXPECT_EQ(disk.read("target"), "keep me");
  struct stat st {};
  // lstat looks at l.txt itself; stat would follow a link that was still there and report the
  // regular file behind it.
  ASSERT_EQ(lstat((disk / "l.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(disk.read("l.txt"), padded("new l"));
}

TEST_F(ExtractTest, MemberNamedLikeTheLibraryDoesNotReplaceIt) {
  // The member's name in lower case is lib.lbr, the very file being read. Creating it would
  // destroy the data of b.txt, which is still to be extracted.
  const std::string lib = LibraryBuilder(1)
                              .member(1, 0x00, "LIB     LBR", "inner")
                              .member(2, 0x00, "B       TXT", "b")
                              .build();
  disk.write("lib.lbr", lib);
  RunResult r = tev({"e", "lib.lbr"});
  EXPECT_EQ(r.out, "Extracting lib.lbr\n - can't create output file\nExtracting b.txt\n");
  EXPECT_EQ(disk.read("lib.lbr"), lib);
  EXPECT_TRUE(disk.exists("b.txt"));
}

TEST_F(ExtractTest, LibraryIsOpenedForReadingOnly) {
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").build());
  // Only the library loses its write permission. The folder keeps its own, so e can still create
  // a.txt.
  chmod((disk / "lib").c_str(), 0444);
  EXPECT_EQ(tev({"t", "lib"}).status, 0);
  EXPECT_EQ(tev({"e", "lib"}).status, 0);
  EXPECT_EQ(tev({"p", "lib"}).status, 0);
  EXPECT_TRUE(disk.exists("a.txt"));
}

TEST_F(ExtractTest, PrintWithoutTerminalGoesToStandardOutputInOrder) {
  // The length 4 is needed because the data starts with a zero byte, which would otherwise end the
  // string at once. The \x1A inside the data must come out like any other byte and not end the
  // text.
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "A       TXT", "alpha\r\n")
                        .member(2, 0x00, "B       BIN", std::string("\0\x1A\xFF\n", 4))
                        .build());
  RunResult r = tev({"p", "lib"});
  EXPECT_EQ(r.out, "Extracting a.txt\n" + padded("alpha\r\n") + "Extracting b.bin\n" +
                       padded(std::string("\0\x1A\xFF\n", 4)));
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(disk.exists("a.txt"));
}

// The host copies data starting on a page boundary one way and any other
// data another: both give the same bytes.
TEST_F(ExtractTest, MembersOnAndOffPageBoundariesComeOutWhole) {
  // `a` is 3963 bytes, 31 sectors with 5 bytes of fill. With the directory sector that makes 32 *
  // 128 = 4096, so `b` starts on a page boundary while `a` starts at byte 128. Changing either
  // size or the directory moves `b` off the boundary.
  std::string a(31 * 128 - 5, '\0'), b(100 * 128 + 17, '\0');
  // Without k / 128 the pattern would repeat after 256 bytes. With it each sector starts with a
  // different byte, so sectors swapped or copied twice are noticed.
  for (std::size_t k = 0; k < a.size(); ++k) a[k] = static_cast<char>(k * 31 + k / 128);
  for (std::size_t k = 0; k < b.size(); ++k) b[k] = static_cast<char>(k * 17 + k / 128);
  const std::string lib = LibraryBuilder(1)
                              .member(1, 0x00, "A       BIN", a)   // sectors 1 to 31
                              .member(2, 0x00, "B       BIN", b)   // from sector 32, a page boundary
                              .build();
  disk.write("lib", lib);
  ASSERT_EQ(tev({"e", "lib"}).status, 0);
  EXPECT_EQ(disk.read("a.bin"), padded(a));
  EXPECT_EQ(disk.read("b.bin"), padded(b));
  // The library has no deleted members and no dead space, so r with the same 4 slots must give
  // back identical bytes.
  ASSERT_EQ(tev({"r", "lib"}, "4\r").status, 0);
  EXPECT_EQ(disk.read("lib"), lib);
  // With the library gone, u creates a new one and reads the slot answer; otherwise it would
  // update the old members.
  std::remove((disk / "lib").c_str());
  ASSERT_EQ(tev({"u", "lib", "a.bin", "b.bin"}, "4\r").status, 0);
  // The extracted files already end on a sector, so storing them again must add no further fill.
  // The first 128 bytes, the directory, are left out.
  EXPECT_EQ(disk.read("lib").substr(128), padded(padded(a)) + padded(padded(b)));
}

// A member that cannot be read whole never costs the file of its name: the
// user's own file stays as it was, and none is made where there was none.
TEST_F(ExtractTest, MemberRunningPastTheEndLeavesTheFileOfItsName) {
  LibraryBuilder builder(1);
  builder.member(1, 0x00, "NOTES   TXT", std::string(300, 'a'));
  // This must follow the member call, which adds the 3 data sectors and writes a slot of its own;
  // here that slot is written over with index 1 and length 5.
  builder.slot(1, 0x00, "NOTES   TXT", 1, 5);  // claims 5 sectors, 3 are there
  for (bool user_file : {true, false}) {
    disk.write("lib", builder.build());
    if (user_file) disk.write("notes.txt", "the user's notes\n");
    RunResult r = tev({"e", "lib"});
    EXPECT_EQ(r.out, "Extracting notes.txt\nTEV: Can't read\n");
    EXPECT_EQ(r.status, 1);
    if (user_file) {
      EXPECT_EQ(disk.read("notes.txt"), "the user's notes\n");
    } else {
      EXPECT_FALSE(disk.exists("notes.txt"));
    }
    // The second pass needs a folder without notes.txt.
    std::remove((disk / "notes.txt").c_str());
  }
}

}  // namespace
}  // namespace tevtest
