#include <vector>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

const char* const kUsage =
    "Usage: TEV [utepdr] library [files] ...\n"
    "Functions are:\n\tu - Update, add files to library\n"
    "\tt - Table of contents\n"
    "\te - Extract files from library\n"
    "\tp - Print files in library\n"
    "\td - Delete files in library\n"
    "\tr - Reorganize library\n";

using CommandLineTest = TevTest;

TEST_F(CommandLineTest, UsageForMissingLibraryOrUnknownLetter) {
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
  RunResult r = tev({"x", "lib", "a.txt", "b.txt", "a.txt"});
  EXPECT_EQ(r.out, "a.txtTEV: : duplicate file name\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(CommandLineTest, The257thFileNameIsTooMany) {
  disk.write("lib", LibraryBuilder(1).build());
  std::vector<std::string> args{"t", "lib"};
  for (int k = 0; k < 256; ++k) args.push_back("n" + std::to_string(k));
  EXPECT_EQ(tev(args).status, 0);  // 256 names pass (each reported as not in library)
  args.push_back("n256");
  RunResult r = tev(args);
  EXPECT_EQ(r.out, "TEV: Too many file names.\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(CommandLineTest, LibraryThatCannotBeOpenedIsAnOpenError) {
  disk.mkdir("folder");
  for (const char* command : {"t", "e", "p", "d", "r"}) {
    for (const char* library : {"missing.lbr", "folder"}) {
      RunResult r = tev({command, library, "a.txt"});
      EXPECT_EQ(r.out, std::string(library) + ": File open error\n") << command;
      EXPECT_EQ(r.status, 1);
    }
  }
  RunResult u = tev({"u", "folder", "a.txt"});
  EXPECT_EQ(u.out, "folder: File open error\n");
  EXPECT_EQ(u.status, 1);
}

TEST_F(CommandLineTest, NonFatalErrorsStillEndWithStatusZero) {
  disk.write("lib", LibraryBuilder(1).build());
  RunResult r = tev({"e", "lib", "nothing.txt"});
  EXPECT_EQ(r.out, "nothing.txt: not in library.\n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace tevtest
