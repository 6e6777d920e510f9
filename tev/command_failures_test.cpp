// Failures of the host during the commands, stood in by memory files.
#include <gtest/gtest.h>

#include "testsupport/library_builder.h"
#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::run_tev;
using testing::TestRun;
using tevtest::LibraryBuilder;
using tevtest::padded;

// The library is five sectors, 640 bytes: the directory, three sectors for the 300 bytes of A and
// one for B.
std::string two_members() {
  return LibraryBuilder(1)
      .member(1, 0x00, "A       TXT", std::string(300, 'a'))
      .member(2, 0x00, "B       TXT", "bee")
      .build();
}

// A u that fails after it appended member data (a full disk, a read error)
// cuts the library back: its bytes are exactly as before the run, so the
// space the data took is returned.
TEST(UpdateFailureTest, FailureAfterAppendingCutsTheLibraryBack) {
  const std::string original = two_members();
  {
    TestRun t;
    auto lib = t.files.add("lib", original);
    t.files.add("c.txt", std::string(1000, 'c'));
    lib->write_limit = original.size() + 200;  // a full disk
    EXPECT_EQ(run_tev(t, {"u", "lib", "c.txt"}), 1);
    EXPECT_EQ(t.messages(), "Adding new file c.txt\nTEV: write error (fcopy)\n");
    EXPECT_EQ(lib->bytes, original);
  }
  {
    TestRun t;
    auto lib = t.files.add("lib", original + "odd");  // not a whole number of sectors: filled first
    t.files.add("a.txt", std::string(700, 'a'));
    t.files.add("c.txt", "c")->read_fails = true;
    EXPECT_EQ(run_tev(t, {"u", "lib", "a.txt", "c.txt"}), 1);
    EXPECT_EQ(t.messages(), "Updating existing file a.txt\nAdding new file c.txt\nTEV: read error (fcopy)\n");
    EXPECT_EQ(lib->bytes, original + "odd");
  }
}

TEST(UpdateFailureTest, FailedFirstDirectoryWriteRemovesTheNewLibrary) {
  TestRun t("8\r");
  t.files.add("a.txt", "a");
  // Eight slots make a directory of 256 bytes, so a limit of 100 stops the very first write. a.txt
  // is not reached, which is why no "Adding" line appears.
  t.files.when_created["lib"].write_limit = 100;
  EXPECT_EQ(run_tev(t, {"u", "lib", "a.txt"}), 1);
  EXPECT_EQ(t.messages(), "TEV: Can't write directory - library may be botched\n");
  EXPECT_FALSE(t.files.exists("lib"));
  EXPECT_EQ(t.files.provisional, "");
}

// The host reports too small a length for some files (those of /proc: 0).
TEST(UpdateFailureTest, FileIsReadToItsEndWhateverLengthIsReported) {
  TestRun t;
  t.files.add("lib", two_members());
  t.files.add("c.txt", std::string(300, 'c'))->reported_size = 0;
  EXPECT_EQ(run_tev(t, {"u", "lib", "c.txt"}), 0);
  // A and B hold slots 1 and 2, so c.txt gets slot 3. Its 300 bytes need three sectors, the last
  // 384 bytes of the file; trusting the reported size would give a length of 0.
  EXPECT_EQ(t.run.directory.slots[3].length(), 3);
  const std::string& bytes = t.files.files["lib"]->bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - 384), padded(std::string(300, 'c')));
}

TEST(UpdateFailureTest, ShortDirectoryWriteAtTheEndIsFatal) {
  TestRun t;
  auto lib = t.files.add("lib", two_members());
  // With no files to add, the directory is still written back, and only half of its 128 bytes fit.
  lib->write_limit = 64;
  EXPECT_EQ(run_tev(t, {"u", "lib"}), 1);
  EXPECT_EQ(t.messages(), "TEV: Can't write directory - library may be botched\n");
}

TEST(OutputFailureTest, FailedWriteToStandardOutputIsFatal) {
  for (const char* command : {"t", "e"}) {
    TestRun t;
    t.files.add("lib", two_members());
    // The output breaks off after 10 bytes. The command has to end with status 1, or a cut listing
    // would look like a complete one.
    t.out_sink.limit = 10;
    EXPECT_EQ(run_tev(t, {command, "lib"}), 1) << command;
    EXPECT_EQ(t.out_sink.text.size(), 10u);
  }
}

// On a terminal the bytes of names below the blank and above 126 show as
// "?"; into a file or a pipe names go as stored.
TEST(OutputFailureTest, NamesReachATerminalOnlyAsPrintableCharacters) {
  // The name starts with the escape sequence that clears a terminal screen, followed by 0x7F and
  // 0x80. These are the bytes that must not act on the user's terminal.
  const std::string lib = LibraryBuilder(1).member(1, 0x00, "\x1B[2J\x7F\x80  TXT", "x").build();
  // t, e and p show the name as a file name, in lower case and without padding, while r shows the
  // stored form, in upper case with its blanks. Only r needs input, for its slot prompt.
  const struct {
    const char* command;
    const char* input;
    const char* shown;
    const char* stored;
  } cases[] = {
      {"t", "", "?[2j??.txt", "\x1B[2j\x7F\x80.txt"},
      {"e", "", "Extracting ?[2j??.txt\n", "Extracting \x1B[2j\x7F\x80.txt\n"},
      {"p", "", "Extracting ?[2j??.txt\n", "Extracting \x1B[2j\x7F\x80.txt\n"},
      {"r", "4\r", "Copying: ?[2J??  .TXT\n", "Copying: \x1B[2J\x7F\x80  .TXT\n"},
  };
  for (const auto& c : cases) {
    for (bool terminal : {true, false}) {
      TestRun t(c.input);
      t.out_sink.terminal = terminal;
      t.files.add("lib", lib);
      run_tev(t, {c.command, "lib"});
      EXPECT_NE(t.messages().find(terminal ? c.shown : c.stored), std::string::npos) << c.command << terminal
                                                                                        << t.messages();
    }
  }
}

// The member goes to a hidden file first: a failure leaves the file of its
// name as it was, and no hidden file behind.
TEST(ExtractFailureTest, FailedWriteOrFlushKeepsTheOldFile) {
  for (bool flush_fails : {false, true}) {
    TestRun t;
    t.files.add("lib", two_members());
    t.files.add("a.txt", "the user's notes");
    // The member A is 384 bytes with its fill, so a limit of 200 fails during the copy. In the
    // other case all bytes are written and only the flush fails; that must count as a write error
    // too, before the old a.txt is replaced.
    if (flush_fails) t.files.when_created[".a.txt.tmp"].sync_fails = true;
    else t.files.when_created[".a.txt.tmp"].write_limit = 200;
    EXPECT_EQ(run_tev(t, {"e", "lib"}), 1);
    EXPECT_EQ(t.messages(), "Extracting a.txt\nTEV: write error (acopy)\n");
    EXPECT_EQ(t.files.files["a.txt"]->bytes, "the user's notes");
    EXPECT_TRUE(t.files.temporaries_left().empty());
    EXPECT_EQ(t.files.provisional, "");
  }
}

TEST(ExtractFailureTest, FailingConsoleIsFatalForPrint) {
  TestRun t;
  t.files.add("lib", two_members());
  // p sends the members to the console and its messages to standard output, so the messages arrive
  // whole although the console fails.
  t.console.sink.limit = 10;
  EXPECT_EQ(run_tev(t, {"p", "lib"}), 1);
  EXPECT_EQ(t.messages(), "Extracting a.txt\nTEV: write error (acopy)\n");
}

TEST(ExtractFailureTest, PrintWritesEveryMemberToOneConsole) {
  TestRun t;
  t.files.add("lib", two_members());
  EXPECT_EQ(run_tev(t, {"p", "lib"}), 0);
  // Members are printed in whole sectors, fill included, one after the other in slot order.
  EXPECT_EQ(t.console.shown(), padded(std::string(300, 'a')) + padded("bee"));
}

TEST(ReorganizeFailureTest, ShortWriteOfTheTemporaryLibraryIsFatal) {
  TestRun t("4\r");
  const std::string original = two_members();
  t.files.add("lib", original);
  t.files.when_created[".lib.tmp"].write_limit = 128 + 200;
  EXPECT_EQ(run_tev(t, {"r", "lib"}), 1);
  EXPECT_NE(t.messages().find("Copying: A       .TXT\nTEV: write error (copyentry)\n"), std::string::npos);
  EXPECT_EQ(t.files.files["lib"]->bytes, original);
  EXPECT_FALSE(t.files.exists(".lib.tmp"));
}

// Members whose data follow each other are copied together; a failure still
// names the member it happened in, as a copy member by member would.
TEST(ReorganizeFailureTest, FailureNamesTheMemberItHappenedIn) {
  LibraryBuilder builder(2);
  builder.member(1, 0x00, "A       TXT", std::string(300, 'a'))  // sectors 2 to 4
      .member(2, 0x00, "B       TXT", "b")                       // 5
      .member(3, 0x00, "C       TXT", std::string(200, 'c'))     // 6 and 7
      .slot(4, 0x00, "D       TXT", 8, 0)
      .member(5, 0x00, "E       TXT", "e");                      // 8
  const std::string lib = builder.build();
  const std::string a = "Copying: A       .TXT\n", b = "Copying: B       .TXT\n", c = "Copying: C       .TXT\n",
                    d = "Copying: D       .TXT\n", e = "Copying: E       .TXT\n";
  const struct {
    std::size_t temporary_limit;  // writes to the temporary library fail beyond this size
    std::size_t library_size;     // the library cut to this size
    std::string lines;
    const char* message;
  } cases[] = {
      {256 + 300, lib.size(), a, "TEV: write error (copyentry)\n"},
      {256 + 384 + 100, lib.size(), a + b, "TEV: write error (copyentry)\n"},
      {SIZE_MAX, 128 * 6 + 100, a + b + c, "TEV: read error\n"},
      {SIZE_MAX, 128 * 8 + 50, a + b + c + d + e, "TEV: read error\n"},
  };
  for (const auto& c : cases) {
    TestRun t("8\r");
    t.files.add("lib", lib.substr(0, c.library_size));
    t.files.when_created[".lib.tmp"].write_limit = c.temporary_limit;
    EXPECT_EQ(run_tev(t, {"r", "lib"}), 1);
    EXPECT_EQ(t.messages(), "Old library has 8 slots\n" + c.lines + c.message) << c.library_size;
  }
}

TEST(ReorganizeFailureTest, FailedRenameLeavesTheLibraryAndNamesTheNewOne) {
  TestRun t("8\r");
  const std::string original = two_members();
  t.files.add("lib", original);
  t.files.rename_fails = true;
  EXPECT_EQ(run_tev(t, {"r", "lib"}), 1);
  const std::string messages = t.messages();
  EXPECT_EQ(messages.substr(messages.rfind("TEV:")), "TEV: Can't replace library - new one left in .lib.tmp\n");
  EXPECT_EQ(t.files.files["lib"]->bytes, original);
  EXPECT_EQ(t.files.files[".lib.tmp"]->bytes.size(), (2 + 3 + 1) * 128u);
}

}  // namespace
}  // namespace tev
