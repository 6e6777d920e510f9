// Runs that share a drive folder, as whole processes: many runs writing one
// new data set at once (subsets, combines, imports), a shared sticky folder
// where the dictionary belongs to another user, and commands whose count line
// cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/datautil/command_runs.h"
#include "testsupport/as_written.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::copy_examples;
using testsupport::Process;
using testsupport::run_command;
using testsupport::TempDir;

namespace {

// The names in drive B that begin with "." (temporaries, a commit record).
std::vector<std::string> hidden(const TempDir& disk) {
  // An empty result means that no run left a temporary or a commit record; the tests below compare
  // with exactly that.
  std::vector<std::string> out;
  for (const std::string& name : disk.names("B"))
    if (name.starts_with(".")) out.push_back(name);
  return out;
}

// datautil with `args` through the shell's `redirect` of its standard output.
int run_redirected(const TempDir& disk, const std::string& redirect, const std::vector<std::string>& args,
                   std::string& err) {
  // After -c and the script, sh takes the next word as $0 and the rest as "$@", so DATAUTIL_BIN is
  // the program and quoted arguments with blanks stay whole. The redirect is pasted in unquoted so
  // that the shell parses it, and exec makes the status datautil's own.
  std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" " + redirect, DATAUTIL_BIN};
  words.insert(words.end(), args.begin(), args.end());
  Process run("/bin/sh", words, disk.path());
  const int status = run.finish();
  err = run.err;
  return status;
}

// A lone run to B:ALONE gives the expected bytes. Every concurrent run selects the same records,
// so whichever finishes last must leave those same bytes.
TEST(SharedFolders, RunsThatWriteOneNewDataSetAtOnceAllSucceedAndLeaveItWhole) {
  TempDir disk;
  copy_examples(disk);
  std::string data, names;
  // Codes run from 10000 to 29999, ascending as the data file needs, with two flag and value pairs
  // for the two dictionary names. Record 5 is "10005, 1 , 5 , 1 , 7 ".
  for (int r = 0; r < 20000; ++r) data += std::to_string(10000 + r) + ", 1 , " + std::to_string(r) + " , 1 , 7 \n";
  disk.write("A/BIGY.TXT", as_written(data));
  disk.write("A/BIGY.DCT", as_written("FIRST\nSECOND\n"));
  ASSERT_EQ(run_command(disk.path(), {"subset", "A:BIGY", "B:ALONE"}).status, 0);
  const std::string whole_data = disk.read("B/ALONE.TXT");
  const std::string whole_names = disk.read("B/ALONE.DCT");
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Twenty commands and five menus at once, each to the same new name (the
    // commands with --replace, as each may find another's data set there).
    std::vector<std::unique_ptr<Process>> runs;
    // All processes are created before the first finish() below; waiting inside this loop would
    // run them one after another.
    for (int k = 0; k < 20; ++k)
      runs.push_back(std::make_unique<Process>(
          DATAUTIL_BIN, std::vector<std::string>{"subset", "A:BIGY", "B:NEW", "--replace"}, disk.path()));
    for (int k = 0; k < 5; ++k) {
      runs.push_back(std::make_unique<Process>(DATAUTIL_BIN, std::vector<std::string>{}, disk.path()));
      runs.back()->type({"4", "A:BIGY", "B:NEW", "N", "N", "", "7"});
    }
    for (auto& run : runs) {
      EXPECT_EQ(run->finish(), 0) << run->err;
      EXPECT_EQ(run->err, "");
      // The menu reports a failed choice on its screen, so the status and standard error alone
      // would not show it.
      EXPECT_EQ(run->out.find("ERROR"), std::string::npos) << run->out;
    }
    EXPECT_EQ(disk.read("B/NEW.TXT"), whole_data);
    EXPECT_EQ(disk.read("B/NEW.DCT"), whole_names);
    EXPECT_EQ(hidden(disk), std::vector<std::string>{});
    // Without the removal, later rounds would only replace an existing data set and never create a
    // new one.
    std::remove((disk / "B/NEW.TXT").c_str());
    std::remove((disk / "B/NEW.DCT").c_str());
  }
}

// The combine and the import go through the same name checks: twenty of
// each at once to one new name all succeed, and one run's data set is left.
TEST(SharedFolders, CombinesAndImportsToOneNewDataSetAtOnceAllSucceed) {
  TempDir disk;
  copy_examples(disk);
  std::string data;
  for (int r = 0; r < 20000; ++r) data += std::to_string(10000 + r) + ", 1 , " + std::to_string(r) + " , 1 , 7 \n";
  disk.write("A/BIGY.TXT", as_written(data));
  disk.write("A/BIGY.DCT", as_written("FIRST\nSECOND\n"));
  ASSERT_EQ(run_command(disk.path(), {"export", "A:BIGY", "big.csv"}).status, 0);
  // The option --replace must stay the last word of each command, as the reference run below cuts
  // off the last word.
  const std::vector<std::vector<std::string>> commands = {
      {"combine", "A:BIGY", "A:BIGY", "B:NEW", "--replace"},
      {"import", "big.csv", "B:NEW", "--replace"},
  };
  for (const auto& args : commands) {
    // The reference run goes without --replace, which also needs B:NEW to be absent at this point.
    ASSERT_EQ(run_command(disk.path(), {args.begin(), args.end() - 1}).status, 0) << args[0];
    const std::string whole_data = disk.read("B/NEW.TXT");
    const std::string whole_names = disk.read("B/NEW.DCT");
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(args[0] + " round " + std::to_string(round));
      // Removed at the start of the round, so that the first round also drops the reference run's
      // files.
      std::remove((disk / "B/NEW.TXT").c_str());
      std::remove((disk / "B/NEW.DCT").c_str());
      std::vector<std::unique_ptr<Process>> runs;
      for (int k = 0; k < 20; ++k) runs.push_back(std::make_unique<Process>(DATAUTIL_BIN, args, disk.path()));
      for (auto& run : runs) {
        EXPECT_EQ(run->finish(), 0) << run->err;
        EXPECT_EQ(run->err, "");
      }
      EXPECT_EQ(disk.read("B/NEW.TXT"), whole_data);
      EXPECT_EQ(disk.read("B/NEW.DCT"), whole_names);
      EXPECT_EQ(hidden(disk), std::vector<std::string>{});
    }
    // Clears the last round's files for the next command's reference run, which has no --replace.
    std::remove((disk / "B/NEW.TXT").c_str());
    std::remove((disk / "B/NEW.DCT").c_str());
  }
}

// In a sticky folder only a file's owner, the folder's owner or root may rename or remove it. User
// 65534 may therefore replace its own data file but not the dictionary of 65533, and the run must
// leave both as they were rather than pair a new data file with old names.
TEST(SharedFolders, ADictionaryOfAnotherUserInAStickyFolderKeepsTheOldDataSet) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: the run and the dictionary's owner must be two other users";
  if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv to run as another user";
  TempDir disk;
  copy_examples(disk);
  // Lets user 65534 enter the temporary folder and read its listing.
  ASSERT_EQ(::chmod(disk.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((disk / "B").c_str(), 01777), 0);
  disk.write("B/SHR.TXT", "the user's data");
  disk.write("B/SHR.DCT", "another user's names");
  ASSERT_EQ(::chown((disk / "B/SHR.TXT").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown((disk / "B/SHR.DCT").c_str(), 65533, 65533), 0);
  // Anyone may write into the dictionary itself, so the refusal can come only from the folder's
  // sticky bit and not from the file's mode.
  ASSERT_EQ(::chmod((disk / "B/SHR.DCT").c_str(), 0666), 0);
  Process run("/usr/bin/setpriv",
              {"--reuid=65534", "--regid=65534", "--clear-groups", DATAUTIL_BIN, "subset", "A:CNTY80", "B:SHR",
               "--items=1", "--replace"},
              disk.path());
  EXPECT_EQ(run.finish(), 1);
  EXPECT_EQ(run.err, "datautil: B:SHR: disk is write-protected\n");
  EXPECT_EQ(disk.read("B/SHR.TXT"), "the user's data");
  EXPECT_EQ(disk.read("B/SHR.DCT"), "another user's names");
  EXPECT_EQ(hidden(disk), std::vector<std::string>{});
}

// Each command has to report its count before its data set counts as made: when that line fails,
// the status is 1 and B holds only the example files.
TEST(SharedFolders, ACountLineThatCannotBeWrittenPutsNothingInPlace) {
  const std::vector<std::vector<std::string>> commands = {
      {"subset", "A:CNTY80", "B:OUT", "--items=1"},
      {"combine", "A:CNTY80", "A:HOUS80", "B:OUT"},
      {"merge", "A:CNTY80", "B:OUT", "A:GEO80"},
      {"import", "in.csv", "B:OUT"},
  };
  // Writes to /dev/full fail as on a full disk, while >&- starts the program with standard output
  // closed, so the two cases fail with different system errors.
  for (const char* redirect : {">/dev/full", ">&-"}) {
    for (const auto& args : commands) {
      SCOPED_TRACE(std::string(redirect) + " " + args[0]);
      TempDir disk;
      copy_examples(disk);
      // Only import reads in.csv, but it is made for each command, in a fresh folder and with a
      // working standard output.
      ASSERT_EQ(run_command(disk.path(), {"export", "A:CNTY80", "in.csv"}).status, 0);
      std::string err;
      EXPECT_EQ(run_redirected(disk, redirect, args, err), 1);
      EXPECT_EQ(err, "datautil: write error on standard output\n");
      // The exact list rules out OUT.TXT and OUT.DCT as well as names that begin with ".".
      EXPECT_EQ(disk.names("B"), (std::vector<std::string>{"CITY80.DCT", "CITY80.TXT", "WEST.SPC"}));
    }
  }
}

}  // namespace
