/*
 * Runs the built tev as a whole process and checks its argument checks, messages and exit status.
 * Each test puts its files into the fixture's temporary folder, then compares standard output, or
 * its end, and the status. Messages are expected on standard output, also for errors; where
 * standard error is looked at, it has to be empty.
 */
#include <sys/stat.h>

#include <vector>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

const char* const kUsage =
    "Usage: TEV [-C dir] [-O] [-s slots] [-x] [utepdr] library [files] ...\n"
    "Functions are:\n\tu - Update, add files to library\n"
    "\tt - Table of contents\n"
    "\te - Extract files from library\n"
    "\tp - Print files in library\n"
    "\td - Delete files in library\n"
    "\tr - Reorganize library\n"
    "Options are:\n\t-C dir - Extract files into folder dir\n"
    "\t-O - Extract files to standard output\n"
    "\t-s slots - Number of slots to allocate\n"
    "\t-x - Expand squeezed files\n";

using CommandLineTest = TevTest;

TEST_F(CommandLineTest, UsageForMissingLibraryOrUnknownLetter) {
  // No arguments, a letter without a library, then three first arguments that name no function: x
  // exists only as the option -x, and the empty one has no first character.
  const std::vector<std::vector<std::string>> cases = {{}, {"t"}, {"x", "lib"}, {"", "lib"}, {"?", "lib", "a"}};
  for (const auto& args : cases) {
    RunResult r = tev(args);
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CommandLineTest, OnlyTheFirstCharacterCountsInEitherCase) {
  disk.write("lib", LibraryBuilder(1).build());
  const RunResult expected = tev({"t", "lib"});
  EXPECT_EQ(expected.status, 0);
  for (const char* letter : {"T", "table", "Tx"}) {
    RunResult r = tev({letter, "lib"});
    EXPECT_EQ(r.out, expected.out) << letter;
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(CommandLineTest, DuplicateIsFoundBeforeTheLetter) {
  // x is no function and lib does not exist, yet neither is reported: the repeated a.txt ends the
  // run first, even with b.txt between the two.
  RunResult r = tev({"x", "lib", "a.txt", "b.txt", "a.txt"});
  EXPECT_EQ(r.out, "a.txtTEV: : duplicate file name\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(CommandLineTest, The257thFileNameIsTooMany) {
  disk.write("lib", LibraryBuilder(1).build());
  std::vector<std::string> args{"t", "lib"};
  for (int k = 0; k < 256; ++k) args.push_back("n" + std::to_string(k));
  EXPECT_EQ(tev(args).out.find("Too many"), std::string::npos);  // 256 names pass
  args.push_back("n256");
  RunResult r = tev(args);
  EXPECT_EQ(r.out, "TEV: Too many file names.\n");
  EXPECT_EQ(r.status, 1);
}

// Anything but a regular file is refused at once: a FIFO is never waited on.
TEST_F(CommandLineTest, LibraryThatCannotBeOpenedIsAnOpenError) {
  disk.mkdir("folder");
  ASSERT_EQ(mkfifo((disk / "fifo").c_str(), 0600), 0);
  for (const char* command : {"t", "e", "p", "d", "r", "u"}) {
    for (const char* library : {"missing.lbr", "folder", "fifo", "/dev/null"}) {
      if (command[0] == 'u' && library[0] == 'm') continue;  // u creates a missing library
      // The limit is 10 seconds instead of the usual 60: an open that waited for a writer on the
      // FIFO would be killed and fail the checks.
      RunResult r = testsupport::run_program(TEV_BIN, {command, library, "a.txt"}, disk.path(), "", 10);
      EXPECT_EQ(r.out, std::string(library) + ": File open error\n") << command;
      EXPECT_EQ(r.status, 1);
    }
  }
}

// A run that reported any error ends with status 1, its messages unchanged;
// a run that did everything asked ends with 0.
TEST_F(CommandLineTest, StatusIsOneWhenTheRunReportedAnError) {
  // The cases below share this library and run in order, so the earlier ones must leave both
  // members active for the count of 2; u with b.txt, which adds a member, comes last.
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").member(2, 0x00, "B:X     TXT", "x").build());
  disk.write("b.txt", "b");
  LibraryBuilder four(2);
  // Two sectors hold 8 slots. The answer 4 to r leaves three beside slot 0, so the fourth member
  // finds no place.
  for (std::size_t k = 1; k <= 4; ++k) four.member(k, 0x00, "M" + std::to_string(k) + "         ", "m");
  disk.write("four", four.build());
  const struct {
    std::vector<std::string> args;
    const char* input;
    const char* tail;
    int status;
  } cases[] = {
      {{"t", "lib", "nothing.txt"}, "", "nothing.txt: not in library.\n", 1},
      {{"e", "lib", "nothing.txt"}, "", "nothing.txt: not in library.\n", 1},
      {{"p", "lib", "a.txt", "nothing.txt"}, "", "nothing.txt: not in library.\n", 1},
      {{"e", "lib", "b:x.txt"}, "", "Extracting b:x.txt\n - can't create output file\n", 1},
      {{"d", "lib", "nothere.txt"}, "", "nothere.txt: not in library.\nerrors - library not updated\n", 1},
      {{"u", "lib", "missing.txt"}, "", "missing.txt: can't find to add\nfatal errors - last file may be bad\n", 1},
      {{"r", "four"}, "4\r", "Not enough room in new library\nErrors, library not updated\n", 1},
      {{"t", "lib", "a.txt"}, "", "Library lib has 4 slots, 0 deleted, 2 active, 1 unused\n", 0},
      {{"e", "lib", "a.txt"}, "", "Extracting a.txt\n", 0},
      {{"u", "lib", "b.txt"}, "", "Adding new file b.txt\n", 0},
  };
  for (const auto& c : cases) {
    RunResult r = tev(c.args, c.input);
    const std::string tail = c.tail;
    // Only the end is compared, as other lines may come before it. The min keeps the start from
    // wrapping below zero: 5 characters of output against a tail of 20 start at 0.
    EXPECT_EQ(r.out.substr(r.out.size() - std::min(r.out.size(), tail.size())), tail) << c.args[0] << r.out;
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args.back();
  }
}

TEST_F(CommandLineTest, FailedWriteToStandardOutputIsFatal) {
  disk.write("lib", LibraryBuilder(1).build());
  // Writes to /dev/full fail for lack of space. The shell redirects because run_program gathers
  // standard output itself; the shell's status is that of tev, its only command.
  const std::string command = std::string(TEV_BIN) + " t lib >/dev/full";
  RunResult r = testsupport::run_program("/bin/sh", {"-c", command}, disk.path(), "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace tevtest
