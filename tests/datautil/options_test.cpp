// The command line of datautil: --help and --version alone, a command's
// --help, -C DIR, and every wrong command line refused before anything is
// shown or touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project_version.h"
#include "tests/datautil/master_menu_text.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::menu_choice;
using testsupport::run_program;
using testsupport::TempDir;

namespace {
// Runs the datautil binary with one command line at a time and checks its exit status, standard
// output and standard error separately. Help and version requests end with status 0 and nothing on
// standard error; refused command lines end with status 2 and nothing on standard output. Most
// runs get "7" as input, the menu's own way out, so a run that did reach the menu would end there
// and show its text in the output.
const char* const kCommands[] = {"files", "dict", "list", "subset", "combine", "merge"};
}

TEST(DatautilOptions, HelpIsAShortUsageThatListsTheCommandsAndNamesTheManualPage) {
  TempDir disk;
  auto r = run_program(DATAUTIL_BIN, {"--help"}, disk.path(), "7\n");
  EXPECT_EQ(r.status, 0);
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(r.out.rfind("Usage: datautil [-C DIR]\n", 0), 0u) << r.out;
  // The line break, two blanks and closing blank tie the match to a command's own line in the
  // list; the word inside a sentence does not count.
  for (const char* command : kCommands)
    EXPECT_NE(r.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  EXPECT_NE(r.out.find("datautil(1)"), std::string::npos);
  EXPECT_EQ(r.out.find("MASTER MENU"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST(DatautilOptions, EachCommandHasItsOwnHelp) {
  TempDir disk;
  for (const char* command : kCommands) {
    auto r = run_program(DATAUTIL_BIN, {command, "--help"}, disk.path(), "");
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_NE(r.out.find(std::string("Usage: datautil ") + command), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("Example: datautil ") + command), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

TEST(DatautilOptions, VersionIsTheProjectVersion) {
  TempDir disk;
  auto r = run_program(DATAUTIL_BIN, {"--version"}, disk.path(), "7\n");
  EXPECT_EQ(r.status, 0);
  // Compared whole, so nothing may stand before or after the version line.
  EXPECT_EQ(r.out, std::string("datautil ") + kProjectVersion + "\n");
  EXPECT_EQ(r.err, "");
}

TEST(DatautilOptions, AWrongCommandLineGivesOneLineAndTheHelpHintWithStatusTwo) {
  // Covers unknown options and words, an empty argument, --help or --version with company, too few
  // or too many names, an option the command does not take, --codes together with --spec, and -C
  // without a folder.
  const std::vector<std::vector<std::string>> cases = {
      {"-h"}, {"--helpx"}, {"A:"}, {""}, {"--help", "extra"}, {"--version", "--help"}, {"x", "--help"},
      {"frob", "A:X"}, {"dict"}, {"dict", "A:X", "A:Y"}, {"files", "--codes=01001"}, {"subset", "A:X"},
      {"list", "A:X", "--codes=01001", "--spec=A:S.SPC"}, {"-C"}, {"combine", "A:X", "A:Y"}};
  for (const auto& args : cases) {
    TempDir disk;
    disk.mkdir("A");
    auto r = run_program(DATAUTIL_BIN, args, disk.path(), "7\n");
    const std::string shown = args.front() + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    ASSERT_GE(r.err.size(), 10u) << shown;
    EXPECT_EQ(r.err.rfind("datautil: ", 0), 0u) << r.err;
    const std::string hint = "Try 'datautil --help'.\n";
    EXPECT_EQ(r.err.substr(r.err.size() - hint.size()), hint) << shown;
    // One line of message before the hint.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - hint.size() - 1) << r.err;
  }
}

TEST(DatautilOptions, DirectoryStartsTheMenuOrACommandInThatFolder) {
  TempDir disk;
  disk.write("data/A/ONE.TXT", "x");
  const std::string work = disk / "work";
  disk.mkdir("work");
  // The relative form ../data leads to the data folder only when taken from the work folder, where
  // the program is started.
  for (const std::vector<std::string>& enter : {std::vector<std::string>{"-C", disk / "data"},
                                                 {"--directory=" + (disk / "data")}, {"-C", "../data"}}) {
    std::vector<std::string> args = enter;
    // The input picks choice 1, answers drive a in lower case, hits return after the listing and
    // leaves with 7.
    auto menu = run_program(DATAUTIL_BIN, args, work, "1\na\n\n7\n");
    EXPECT_EQ(menu.status, 0) << args.back();
    EXPECT_NE(menu.out.find(menu_choice("1") + "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : a\nONE     .TXT \n"),
              std::string::npos)
        << menu.out;
    EXPECT_EQ(menu.err, "");
    // The same folder option now stands before a command, which prints plain names instead of the
    // menu's padded ones.
    args.push_back("files");
    args.push_back("A");
    auto command = run_program(DATAUTIL_BIN, args, work, "");
    EXPECT_EQ(command.out, "A:ONE.TXT\n");
    EXPECT_EQ(command.status, 0);
  }
}

TEST(DatautilOptions, AFolderThatCannotBeEnteredEndsWithStatusTwo) {
  TempDir disk;
  disk.write("plain", "x");
  struct Case {
    std::string dir, reason;
  } cases[] = {{"missing", "No such file or directory"}, {"plain", "Not a directory"}, {"", "No such file or directory"}};
  for (const auto& c : cases) {
    // The folder is refused the same way with a command as without one. The status is that of a
    // wrong command line, but the message stands alone, without the help hint. An empty folder
    // name leaves nothing between "enter " and the colon.
    for (const std::vector<std::string>& tail : {std::vector<std::string>{}, {"files"}}) {
      std::vector<std::string> args = {"-C", c.dir};
      args.insert(args.end(), tail.begin(), tail.end());
      auto r = run_program(DATAUTIL_BIN, args, disk.path(), "7\n");
      EXPECT_EQ(r.status, 2) << c.dir;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "datautil: cannot enter " + c.dir + ": " + c.reason + "\n");
    }
  }
}
