// One stored name, one member: names compared by their 8 + 3 slot form in
// either case, what u says when a name is stored otherwise than typed, and
// patterns over stored names for t, e, p and d.
#include <string>
#include <vector>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using StoredNamesTest = TevTest;
using PatternTest = TevTest;

// Three spellings of one name in one run: the later two are refused and
// nothing of them is added; the first stays the one member.
TEST_F(StoredNamesTest, OneRunNeverAddsTwoMembersOfOneStoredName) {
  for (const char* name : {"hello.txt", "HELLO.TXT", "Hello.Txt"}) disk.write(name, name);
  disk.mkdir("sub");
  disk.write("sub/hello.txt", "sub");
  RunResult r = tev({"-s", "8", "u", "lib", "hello.txt", "HELLO.TXT", "Hello.Txt"});
  EXPECT_EQ(r.out, "Adding new file hello.txt\nHELLO.TXT: same library name as hello.txt\n"
                   "fatal errors - last file may be bad\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(2).member(1, 0x00, "HELLO   TXT", "hello.txt").build());
  // Folders are not part of the stored name.
  r = tev({"u", "lib", "sub/hello.txt", "hello.txt"});
  EXPECT_EQ(r.out, "Updating existing file sub/hello.txt\nhello.txt: same library name as sub/hello.txt\n"
                   "fatal errors - last file may be bad\n");
  // Later runs replace the one member, whatever the case typed.
  r = tev({"u", "lib", "HELLO.TXT"});
  EXPECT_EQ(r.out, "Updating existing file HELLO.TXT\n");
  EXPECT_EQ(r.status, 0);
  r = tev({"e", "lib", "Hello.Txt"});
  EXPECT_EQ(r.out, "Extracting hello.txt\n");
  EXPECT_EQ(disk.read("hello.txt"), padded("HELLO.TXT"));
}

// A name stored otherwise than typed, by more than case, is told with the
// name it is stored under; folders dropped from a path are not.
TEST_F(StoredNamesTest, AddingAndReplacingSayTheStoredName) {
  const char* const files[] = {"averyverylongname.markdown", "archive.tar.gz", "a b.txt", "Notes.TXT", "README",
                               "readme.", "averyverylongname.txt", "sub/in.txt"};
  disk.mkdir("sub");
  for (const char* name : files) disk.write(name, name);
  RunResult r = tev({"-s", "16", "u", "lib", "averyverylongname.markdown", "archive.tar.gz", "a b.txt",
                     "Notes.TXT", "README", "sub/in.txt"});
  EXPECT_EQ(r.out,
            "Adding new file averyverylongname.markdown as averyver.ylo\n"
            "Adding new file archive.tar.gz as archive.tar\n"
            "Adding new file a b.txt as a.txt\n"
            "Adding new file Notes.TXT\n"
            "Adding new file README\n"
            "Adding new file sub/in.txt\n");
  EXPECT_EQ(r.status, 0);
  disk.write("notes.txt", "notes");
  r = tev({"u", "lib", "averyverylongname.txt", "readme.", "notes.txt"});
  EXPECT_EQ(r.out,
            "Replacing averyverylongname.txt as averyver.ylo\n"
            "Updating existing file readme.\n"
            "Updating existing file notes.txt\n");
  const std::string lib = disk.read("lib");
  EXPECT_EQ(slot_bytes(lib, 1).substr(0, 12), std::string("\0AVERYVERYLO", 12));
  EXPECT_EQ(slot_bytes(lib, 3).substr(0, 12), std::string("\0A B     TXT", 12));
  const std::string table = tev({"t", "lib"}).out;
  EXPECT_EQ(table.find("averyver.ylo"), table.rfind("averyver.ylo"));  // one member of that name
}

// A library made elsewhere with two active slots of one stored name: u
// replaces the first and marks the later deleted, so one member bears it.
TEST_F(StoredNamesTest, UpdateLeavesOneActiveSlotOfAName) {
  disk.write("lib", LibraryBuilder(2)
                        .member(1, 0xFE, "X       TXT", "deleted")
                        .member(2, 0x00, "x       txt", "older")
                        .member(3, 0x00, "Y       TXT", "y")
                        .member(4, 0x00, "X       TXT", "newer")
                        .build());
  disk.write("x.txt", "new");
  RunResult r = tev({"u", "lib", "x.txt"});
  EXPECT_EQ(r.out, "Updating existing file x.txt\n");
  EXPECT_EQ(r.status, 0);
  const std::string lib = disk.read("lib");
  EXPECT_EQ(slot_bytes(lib, 1)[0], '\xFE');
  EXPECT_EQ(slot_bytes(lib, 2).substr(0, 12), std::string("\0X       TXT", 12));
  EXPECT_EQ(slot_bytes(lib, 4)[0], '\xFE');
  r = tev({"e", "lib"});
  EXPECT_EQ(r.out, "Extracting x.txt\nExtracting y.txt\n");
  EXPECT_EQ(disk.read("x.txt"), padded("new"));
}

TEST_F(StoredNamesTest, TwoNamesOfOneStoredFormAreBothFound) {
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "HELLO   TXT", "h").member(2, 0x00, "README     ", "r").build());
  for (const char* command : {"t", "e", "p"}) {
    RunResult r = tev({command, "lib", "hello.txt", "HELLO.TXT", "readme", "README."});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.out.find("not in library"), std::string::npos) << command << r.out;
  }
  EXPECT_EQ(tev({"e", "lib", "hello.txt", "HELLO.TXT"}).out, "Extracting hello.txt\n");
  RunResult r = tev({"d", "lib", "hello.txt", "Hello.TXT"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("lib")[32], '\xFE');
}

TEST_F(PatternTest, PatternsSelectByStoredName) {
  disk.write("lib", LibraryBuilder(2)
                        .member(1, 0x00, "HELLO   TXT", "hello")
                        .member(2, 0x00, "notes   txt", "notes")
                        .member(3, 0x00, "README     ", "readme")
                        .member(4, 0x00, "READ    ME ", "read.me")
                        .member(5, 0xFE, "OLD     TXT", "old")
                        .member(6, 0x00, "A       C  ", "a.c")
                        .build());
  const struct {
    std::vector<std::string> names;
    const char* extracted;
  } cases[] = {
      {{"*.txt"}, "hello.txt notes.txt"},
      {{"*.TXT"}, "hello.txt notes.txt"},
      {{"read*.*"}, "readme. read.me"},
      {{"*"}, "readme."},
      {{"*.*"}, "hello.txt notes.txt readme. read.me a.c"},
      {{"?.?"}, "a.c"},
      {{"h?llo.t?t", "*.c"}, "hello.txt a.c"},
      {{"????????.???"}, "hello.txt notes.txt readme. read.me a.c"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"e", "lib"};
    args.insert(args.end(), c.names.begin(), c.names.end());
    RunResult r = tev(args);
    std::string shown;
    for (std::size_t at = 0; (at = r.out.find("Extracting ", at)) != std::string::npos;) {
      const std::size_t end = r.out.find('\n', at);
      shown += (shown.empty() ? "" : " ") + r.out.substr(at + 11, end - at - 11);
      at = end;
    }
    EXPECT_EQ(shown, c.extracted) << c.names[0];
    EXPECT_EQ(r.status, 0) << c.names[0];
  }
  EXPECT_EQ(disk.read("notes.txt"), padded("notes"));
}

TEST_F(PatternTest, TablePrintAndDeleteTakePatternsAndNothingSelectedIsReported) {
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "A       TXT", "a")
                        .member(2, 0x00, "B       BAK", "b")
                        .member(3, 0x00, "C       BAK", "c")
                        .build());
  RunResult r = tev({"t", "lib", "*.bak", "*.md"});
  EXPECT_EQ(r.out, "Name         Index    Length (sectors)\nDirectory       1         1\n"
                   "b.bak           2         1\nc.bak           3         1\n-----------------------------\n"
                   "Total sectors             3\n\nLibrary lib has 4 slots, 0 deleted, 3 active, 0 unused\n"
                   "*.md: not in library.\n");
  EXPECT_EQ(r.status, 1);
  r = tev({"p", "lib", "?.txt"});
  EXPECT_EQ(r.out, "Extracting a.txt\n" + padded("a"));
  r = tev({"d", "lib", "*.bak", "x*.*"});
  EXPECT_EQ(r.out, "x*.*: not in library.\nerrors - library not updated\n");
  r = tev({"d", "lib", "*.BAK"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(tev({"e", "lib"}).out, "Extracting a.txt\n");
  // Every member: the directory's own slot and unused slots stay as they are.
  disk.write("lib", LibraryBuilder(2).member(1, 0x00, "A       TXT", "a").member(2, 0xFE, "B       BAK", "b").build());
  r = tev({"d", "lib", "*.*"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(2).member(1, 0xFE, "A       TXT", "a").member(2, 0xFE, "B       BAK", "b").build());
}

// u takes no patterns: the name is a file's, as the shell left it.
TEST_F(PatternTest, UpdateAddsANameWithStarsAsTyped) {
  disk.write("*.txt", "star");
  RunResult r = tev({"-s", "4", "u", "lib", "*.txt"});
  EXPECT_EQ(r.out, "Adding new file *.txt\n");
  EXPECT_EQ(slot_bytes(disk.read("lib"), 1).substr(0, 12), std::string("\0*       TXT", 12));
  r = tev({"u", "lib", "?.txt"});
  EXPECT_EQ(r.out, "?.txt: can't find to add\nfatal errors - last file may be bad\n");
}

}  // namespace
}  // namespace tevtest
