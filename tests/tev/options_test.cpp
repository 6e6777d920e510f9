// --help and --version of tev, each as the only argument; with anything
// else on the line the first word is a command letter as always.
#include <string>
#include <vector>

#include "project_version.h"
#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using OptionsTest = TevTest;

// Help goes to standard output with status 0, and standard error stays empty.
TEST_F(OptionsTest, HelpIsAShortUsageThatNamesTheManualPage) {
  RunResult r = tev({"--help"});
  EXPECT_EQ(r.status, 0);
  // rfind from position 0 can match only at the very start, so a result of 0 means that the output
  // begins with the usage line.
  EXPECT_EQ(r.out.rfind("Usage: tev [-C dir] [-O] [-s slots] [-x] command library [file ...]\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("tev(1)"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST_F(OptionsTest, VersionIsTheProjectVersion) {
  RunResult r = tev({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("tev ") + kProjectVersion + "\n");
}

TEST_F(OptionsTest, WithMoreWordsOrAnotherSpellingTheUsageTextFollows) {
  // The expected text comes from a run with x, which is no command letter, so the test holds no
  // copy of the wording.
  const RunResult usage_text = tev({"x", "lib"});
  ASSERT_EQ(usage_text.status, 1);
  // The first two cases spell the option in full but add words; the others are misspelt, shortened
  // or a bare dash. An unfinished "--versio" is not completed to the option.
  const std::vector<std::vector<std::string>> cases = {
      {"--help", "lib"}, {"--version", "lib", "a"}, {"-h"}, {"--versio"}, {"-", "lib"}};
  for (const auto& args : cases) {
    RunResult r = tev(args);
    EXPECT_EQ(r.out, usage_text.out) << args[0];
    EXPECT_EQ(r.status, 1);
  }
}

// The word comes after the command and the library, so it is taken as a file name.
TEST_F(OptionsTest, AFileNamedLikeAnOptionIsStillAMember) {
  disk.write("--help", "text");
  disk.write("lib", LibraryBuilder(1).build());
  RunResult r = tev({"u", "lib", "--help"});
  EXPECT_EQ(r.out, "Adding new file --help\n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace tevtest

// Options before the command letter.
namespace tevtest {
namespace {

using CommandOptionsTest = TevTest;

TEST_F(CommandOptionsTest, BadOptionsGiveTheUsageText) {
  const RunResult usage_text = tev({"x", "lib"});
  disk.write("lib", LibraryBuilder(1).build());
  // Slot counts must be plain digits within range: 3, 0 and 257 fall outside it, while "8x" and
  // "+8" are not digits alone. "-Oq" has a good letter followed by an unknown one, and "--" does
  // not end the options.
  const std::vector<std::vector<std::string>> cases = {
      {"-q", "t", "lib"},  {"-C"},           {"-C", "", "e", "lib"}, {"-s"},          {"-s", "3", "u", "new"},
      {"-s0", "u", "new"}, {"-s", "257", "u", "new"}, {"-s", "8x", "u", "new"}, {"-s", "+8", "u", "new"},
      {"-O", "--help"}, {"--", "t", "lib"}, {"-x"}, {"-Oq", "e", "lib"}};
  for (const auto& args : cases) {
    RunResult r = tev(args);
    EXPECT_EQ(r.out, usage_text.out) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(r.status, 1);
  }
  // The cases with a bad slot count name this library, so a refused count must end the run before
  // anything is created.
  EXPECT_FALSE(disk.exists("new"));
}

TEST_F(CommandOptionsTest, FolderOptionPutsTheFilesOfExtractThere) {
  disk.mkdir("out");
  disk.write("lib", LibraryBuilder(2)
                        .member(1, 0x00, "A       TXT", "a")
                        .member(2, 0x00, "B:X     TXT", "x")
                        .member(3, 0x00, "README     ", "r")
                        .build());
  // The folder works with and without its final slash; the second pass writes over the files of
  // the first.
  for (const char* folder : {"out", "out/"}) {
    RunResult r = tev({"-C", folder, "e", "lib"});
    EXPECT_EQ(r.out, "Extracting a.txt\nExtracting b:x.txt\n - can't create output file\nExtracting readme.\n");
    // One member that cannot be created makes the status 1, yet the run goes on and still writes
    // readme after it.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(disk.read("out/a.txt"), padded("a"));
    EXPECT_EQ(disk.read("out/readme"), padded("r"));
    EXPECT_FALSE(disk.exists("a.txt"));
  }
  // Attached to its letter; u and the library stay where tev started.
  disk.write("in.txt", "in");
  EXPECT_EQ(tev({"-Cout", "u", "lib", "in.txt"}).out, "Adding new file in.txt\n");
  EXPECT_FALSE(disk.exists("out/lib"));
  // A folder that is not there: no member can be written.
  RunResult r = tev({"-C", "missing", "e", "lib", "a.txt"});
  EXPECT_EQ(r.out, "Extracting a.txt\n - can't create output file\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(CommandOptionsTest, StandardOutputOptionCarriesTheMembersAlone) {
  // The length is given because the literal starts with a zero byte; without it the string would
  // be empty.
  const std::string binary("\0\x1A\xFF\n\x90", 5);
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "A       TXT", "alpha\r\n")
                        .member(2, 0x00, "B       BIN", binary)
                        .member(3, 0x00, "EMPTY      ", "")
                        .build());
  RunResult r = tev({"-O", "e", "lib"});
  // The empty member adds no bytes here, though it is still announced on standard error.
  EXPECT_EQ(r.out, padded("alpha\r\n") + padded(binary));
  EXPECT_EQ(r.err, "Extracting a.txt\nExtracting b.bin\nExtracting empty.\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(disk.exists("a.txt"));
  EXPECT_FALSE(disk.exists("empty"));
  // Every message goes to standard error, the reports too; -C changes nothing.
  r = tev({"-O", "-C", "out", "e", "lib", "b.bin", "c.txt"});
  // The folder out does not exist in this test, so status 1 comes from c.txt alone.
  EXPECT_EQ(r.out, padded(binary));
  EXPECT_EQ(r.err, "Extracting b.bin\nc.txt: not in library.\n");
  EXPECT_EQ(r.status, 1);
  r = tev({"-O", "e", "missing.lbr"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "missing.lbr: File open error\n");
  // Only e: t and p keep standard output.
  EXPECT_EQ(tev({"-O", "p", "lib", "b.bin"}).out, "Extracting b.bin\n" + padded(binary));
  EXPECT_EQ(tev({"-O", "t", "lib", "zz"}).out.find("zz: not in library.\n") != std::string::npos, true);
}

TEST_F(CommandOptionsTest, StandardOutputOptionIntoAFileAndAClosedPipe) {
  std::string big(16000 * 128 + 7, '\0');  // more than a pipe holds
  // Adding the sector number keeps nearby sectors different: bytes 0 and 256 would both be 0 from
  // k * 7 alone, but byte 256 becomes 1794 % 256 = 2. A lost or swapped sector then shows in the
  // comparison.
  for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>(k * 7 + k / 128);
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "BIG     BIN", big).member(2, 0x00, "S       TXT", "s").build());
  const std::string into_file = std::string(TEV_BIN) + " -O e lib >members";
  RunResult r = testsupport::run_program("/bin/sh", {"-c", into_file}, disk.path(), "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("members"), padded(big) + padded("s"));
  const std::string closed = std::string(TEV_BIN) + " -O e lib | head -c 10 >/dev/null";
  // head leaves after 10 bytes while tev still has far more to write than the pipe holds. Without
  // pipefail the status would be that of head, and the failure of tev would be hidden.
  r = testsupport::run_program("/bin/bash", {"-c", "set -o pipefail; " + closed}, disk.path(), "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Extracting big.bin\nTEV: write error (stdout)\n");
}

TEST_F(CommandOptionsTest, SlotsOptionAnswersThePrompt) {
  disk.write("a.txt", "a");
  RunResult r = tev({"-s", "10", "u", "lib", "a.txt"});
  EXPECT_EQ(r.out, "Adding new file a.txt\n");
  EXPECT_EQ(r.status, 0);
  // A count is rounded down to whole directory sectors of 4 slots: 10 gives 2 sectors, which the
  // next run reports as 8 slots.
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(2).member(1, 0x00, "A       TXT", "a").build());
  r = tev({"-s256", "r", "lib"});
  EXPECT_EQ(r.out, "Old library has 8 slots\nCopying: A       .TXT\n");
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(64).member(1, 0x00, "A       TXT", "a").build());
  r = tev({"-s", "4", "r", "lib"});
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").build());
  // An existing library is not asked about; -x changes nothing here.
  EXPECT_EQ(tev({"-x", "-s", "8", "u", "lib", "a.txt"}).out, "Updating existing file a.txt\n");
  // The directory still has one sector, so the 8 was ignored. Slot 1 is given twice because the
  // update reuses the slot of the name.
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").member(1, 0x00, "A       TXT", "a").build());
}

}  // namespace
}  // namespace tevtest
