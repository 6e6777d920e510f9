// Commands as people who mistype run them: no existing output replaced
// without --replace, names and selections refused in plain words with the
// way out, warnings told from failures by the status, a closed pipe ended
// quietly, and help that fits the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/datautil/command_runs.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::copy_examples;
using testsupport::run_command;
using testsupport::TempDir;

namespace {

// Ends the messages about the command line itself, such as an unknown command or option. Refusals
// of names, files and selections go without it.
const std::string kHint = "Try 'datautil --help'.\n";

// One command with its outcome. Status 0 is done, 1 refused, 2 a word that is not a command, and 3
// done with a warning. {DIR} may stand in the arguments as well as in the message.
struct Case {
  std::vector<std::string> args;
  std::string err;  // the whole of standard error; {DIR} is the folder the command runs in
  int status;
};

// The drive B of the samples, a data set out of order and a CSV beside them.
void put_fixtures(const TempDir& disk) {
  // These files are beside the samples so that each kind of output has something to run into.
  // B/HALF has a dictionary but no data file, and even that half counts as an existing data set.
  // cnty.csv is both an output of export and an input of import. The contents of the .xlsx do not
  // matter, only that the file is there.
  copy_examples(disk);
  disk.write("A/UNSORTED.TXT", as_written("01003, 0 , 1 \n01001, 0 , 2 \n01005, 0 , 3 \n"));
  disk.write("A/UNSORTED.DCT", as_written("ONE\n"));
  disk.write("cnty.csv", "code,N\n01001,1\n");
  disk.write("B/NAMED", "the user's file");
  disk.write("B/HALF.DCT", "the user's names");
  disk.write("book.xlsx", "the user's workbook");
}

// Order matters in several rows. B:WEST does not exist, yet the first row reports the output
// A:CNTY80, which shows that outputs are checked before inputs. "XYZ" and "drive a" are reported
// by their first letter without a folder, X and D, and "A1" by its 1 although drive A is there.
// The rows with --replace at the end repeat refused commands from the top, so the option alone
// makes the difference between 1 and 0.
const Case kCases[] = {
    // An existing output is refused before any input is read.
    {{"subset", "B:WEST", "A:CNTY80"}, "datautil: A:CNTY80: data set exists (--replace replaces it)\n", 1},
    {{"subset", "A:CNTY80", "B:CITY80", "--items=1"}, "datautil: B:CITY80: data set exists (--replace replaces it)\n",
     1},
    {{"combine", "A:CNTY80", "A:HOUS80", "b:city80"},
     "datautil: b:city80: data set exists (--replace replaces it)\n", 1},
    {{"merge", "A:CNTY80", "B:NAMED", "A:GEO80"}, "datautil: B:NAMED: file exists (--replace replaces it)\n", 1},
    {{"export", "A:CNTY80", "cnty.csv"}, "datautil: cnty.csv: file exists (--replace replaces it)\n", 1},
    {{"export", "A:CNTY80", "book.xlsx"}, "datautil: book.xlsx: file exists (--replace replaces it)\n", 1},
    {{"subset", "A:CNTY80", "B:HALF"}, "datautil: B:HALF: data set exists (--replace replaces it)\n", 1},
    {{"import", "cnty.csv", "A:HOUS80"}, "datautil: A:HOUS80: data set exists (--replace replaces it)\n", 1},
    // A drive without its folder, in plain words.
    {{"list", "C:CNTY80"}, "datautil: C:CNTY80: no drive C: here (the folder C of {DIR}; -C DIR starts elsewhere)\n",
     1},
    {{"dict", "c:cnty80"}, "datautil: c:cnty80: no drive C: here (the folder C of {DIR}; -C DIR starts elsewhere)\n",
     1},
    {{"subset", "A:CNTY80", "D:OUT"}, "datautil: D:OUT: no drive D: here (the folder D of {DIR}; -C DIR starts elsewhere)\n",
     1},
    {{"list", "A:CNTY80", "--spec=E:WEST.SPC"},
     "datautil: E:WEST.SPC: no drive E: here (the folder E of {DIR}; -C DIR starts elsewhere)\n", 1},
    {{"import", "cnty.csv", "F:NEW"}, "datautil: F:NEW: no drive F: here (the folder F of {DIR}; -C DIR starts elsewhere)\n",
     1},
    {{"files", "C"}, "datautil: C: no drive C: here (the folder C of {DIR}; -C DIR starts elsewhere)\n", 1},
    {{"files", "XYZ"}, "datautil: X: no drive X: here (the folder X of {DIR}; -C DIR starts elsewhere)\n", 1},
    {{"files", "drive a"}, "datautil: D: no drive D: here (the folder D of {DIR}; -C DIR starts elsewhere)\n", 1},
    {{"files", "Z"}, "datautil: Z: no drive Z: here (drives are A: to Y:)\n", 1},
    {{"files", "A1"}, "datautil: 1: no drive 1: here (drives are A: to Y:)\n", 1},
    // CSV files are host paths.
    {{"export", "A:CNTY80", "A:CNTY80.CSV"},
     "datautil: A:CNTY80.CSV: CSV files are host paths (A/CNTY80.CSV is the file of drive A:)\n", 1},
    {{"import", "b:cnty.csv", "B:NEW"}, "datautil: b:cnty.csv: CSV files are host paths (B/cnty.csv is the file of drive B:)\n",
     1},
    // Commands are lower case; the nearest one is named.
    {{"expor", "A:CNTY80"}, "datautil: 'expor' is not a command; did you mean 'export'?\n" + kHint, 2},
    {{"LIST", "A:CNTY80"}, "datautil: 'LIST' is not a command; did you mean 'list'?\n" + kHint, 2},
    {{"-C", ".", "subst", "A:CNTY80", "B:X"}, "datautil: 'subst' is not a command; did you mean 'subset'?\n" + kHint, 2},
    {{"dcit", "A:CNTY80"}, "datautil: 'dcit' is not a command; did you mean 'dict'?\n" + kHint, 2},
    {{"comb"}, "datautil: 'comb' is not a command; did you mean 'combine'?\n" + kHint, 2},
    {{"frobnicate"}, "datautil: 'frobnicate' is not a command\n" + kHint, 2},
    // Selections: the rule and the way out.
    {{"list", "A:CNTY80", "--codes=04???,08???"},
     "datautil: --codes=04???,08???: a pattern must stand alone (give one pattern, or ranges and single codes)\n", 1},
    {{"list", "A:CNTY80", "--codes=08001,04001"},
     "datautil: --codes=08001,04001: entries must ascend (04001 comes before 08001)\n", 1},
    {{"export", "A:CNTY80", "--codes=08001-08007, 04001-04007"},
     "datautil: --codes=08001-08007, 04001-04007: entries must ascend (04001-04007 comes before 08001-08007)\n", 1},
    // A warning: done, status 3.
    {{"list", "A:UNSORTED"},
     "datautil: warning: A:UNSORTED: data file not in ascending sequence; records may have been missed\n", 3},
    {{"subset", "A:UNSORTED", "B:SORTED"},
     "datautil: warning: A:UNSORTED: data file not in ascending sequence; records may have been missed\n", 3},
    {{"export", "A:UNSORTED", "--codes=01001-01005"},
     "datautil: warning: A:UNSORTED: data file not in ascending sequence; records may have been missed\n", 3},
    {{"export", "A:UNSORTED"},
     "datautil: warning: A:UNSORTED: data file not in ascending sequence; records may have been missed\n", 3},
    // Done: options among the words, blanks around item numbers, --replace.
    {{"files", "-C", "{DIR}", "B"}, "", 0},
    {{"list", "A:CNTY80", "--items= 1 , 3 - 4", "--codes=04001 - 04003"}, "", 0},
    {{"subset", "A:CNTY80", "B:CITY80", "--items=1", "--replace"}, "", 0},
    {{"merge", "A:CNTY80", "B:NAMED", "A:GEO80", "--replace"}, "", 0},
    {{"export", "A:CNTY80", "cnty.csv", "--replace"}, "", 0},
    {{"export", "A:CNTY80", "book.xlsx", "--replace"}, "", 0},
    {{"import", "cnty.csv", "A:HOUS80", "--replace"}, "", 0},
};

std::string with_dir(std::string text, const std::string& dir) {
  // Each turn replaces the first {DIR}, 5 characters long, and searches again from the start. The
  // folder's path must not hold {DIR} itself, or the loop would not end.
  for (std::size_t at; (at = text.find("{DIR}")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

TEST(MistypedCommands, EachCaseEndsWithItsMessageAndStatus) {
  // Every case has a folder of its own, because the cases that succeed replace files which others
  // expect to find unchanged.
  for (const Case& c : kCases) {
    TempDir disk;
    put_fixtures(disk);
    // Read before the command runs, so that the checks after a refusal compare with the samples as
    // they were.
    const std::string county = disk.read("A/CNTY80.TXT");
    const std::string cities = disk.read("B/CITY80.DCT");
    std::vector<std::string> args;
    // The command as written in the table, with {DIR} left in, to name the case when a check
    // fails.
    std::string shown;
    for (const std::string& arg : c.args) {
      args.push_back(with_dir(arg, disk.path()));
      shown += arg + " ";
    }
    const auto r = run_command(disk.path(), args);
    EXPECT_EQ(r.err, with_dir(c.err, disk.path())) << shown;
    EXPECT_EQ(r.status, c.status) << shown;
    // A refusal writes nothing and changes nothing; no temporary is left.
    if (c.status == 1 || c.status == 2) {
      // Held only for statuses 1 and 2. A command that ends with 0 or 3 has done its work, so its
      // output and the replaced files are meant to differ.
      EXPECT_EQ(r.out, "") << shown;
      EXPECT_EQ(disk.read("A/CNTY80.TXT"), county) << shown;
      EXPECT_EQ(disk.read("B/CITY80.DCT"), cities) << shown;
      EXPECT_EQ(disk.read("B/NAMED"), "the user's file") << shown;
      EXPECT_EQ(disk.read("cnty.csv"), "code,N\n01001,1\n") << shown;
      EXPECT_EQ(disk.read("B/HALF.DCT"), "the user's names") << shown;
      EXPECT_EQ(disk.read("book.xlsx"), "the user's workbook") << shown;
    }
    // Done after every case, successful ones included. A name that begins with a dot is taken for
    // a temporary file left behind.
    for (const char* drive : {"A", "B"})
      for (const auto& entry : std::filesystem::directory_iterator(disk / drive))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " after " << shown;
  }
}

TEST(MistypedCommands, TheWrongOrderLeavesTheDataSetByteForByteAndReplaceReplacesIt) {
  TempDir disk;
  copy_examples(disk);
  const std::string data = disk.read("A/CNTY80.TXT");
  const std::string names = disk.read("A/CNTY80.DCT");
  // Makes B:WEST a real data set, so that in the swapped command the input is good and only the
  // existing output can stop it. The rest of the test depends on this, hence the assertion.
  ASSERT_EQ(run_command(disk.path(), {"subset", "A:CNTY80", "B:WEST", "--spec=A:WEST.SPC"}).status, 0);
  const auto wrong = run_command(disk.path(), {"subset", "B:WEST", "A:CNTY80"});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, "datautil: A:CNTY80: data set exists (--replace replaces it)\n");
  // Both files of the data set are compared, since a data set is replaced as a pair and a change
  // to either would spoil it.
  EXPECT_EQ(disk.read("A/CNTY80.TXT"), data);
  EXPECT_EQ(disk.read("A/CNTY80.DCT"), names);
  // With --replace the output is replaced as the menu replaces it.
  const auto again = run_command(disk.path(), {"subset", "A:CNTY80", "B:WEST", "--codes=04001", "--replace"});
  EXPECT_EQ(again.status, 0) << again.err;
  // The code 04001 picks a single record, so a count of 1 shows that the new selection was written
  // over the first WEST.
  EXPECT_EQ(again.out, " 1  RECORDS PLACED IN OUTPUT FILE : B:WEST.TXT\n");
}

TEST(MistypedCommands, AClosedPipeEndsTheCommandQuietlyWithStatus141) {
  TempDir disk;
  disk.mkdir("A");
  std::string big;
  // 80000 records of at least 14 bytes come to more than a megabyte, far more than a pipe holds.
  // The command must therefore still be writing when the reader goes away.
  for (int code = 10000; code < 90000; ++code) big += std::to_string(code) + ", 0 , 1 \n";
  disk.write("B/BIG.TXT", as_written(big));
  disk.write("B/BIG.DCT", as_written("N\n"));
  // Three ways to standard output: list, export without an output name, and export to "-". The
  // first element spells out its type because the braced range takes its element type from it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list", "B:BIG"}, {"export", "B:BIG"}, {"export", "B:BIG", "-"}}) {
    testsupport::Process child(DATAUTIL_BIN, args, disk.path());
    // Waits for the first code, so that the pipe is closed in the middle of the output and not
    // before it starts.
    ASSERT_TRUE(child.wait_for("10000")) << args[0];
    child.close_output();
    // 141 is 128 + 13, the status a shell gives for a program ended by SIGPIPE. A command ends
    // this way without a message, unlike the menu, which reports a write error and ends with 1.
    EXPECT_EQ(child.finish(), 141) << args[0];
    EXPECT_EQ(child.err, "") << args[0];
  }
  // The input files are still the only names on the drive.
  EXPECT_EQ(disk.names("B"), (std::vector<std::string>{"BIG.DCT", "BIG.TXT"}));
}

TEST(MistypedCommands, ControlBytesOfANameShowAsQuestionMarks) {
  TempDir disk;
  disk.mkdir("A");
  // ESC, DEL and the lone byte 9B become one question mark each, and so does the pair C2 9B, which
  // is a single control character in UTF-8. C3 A9 is a printable letter and stays, as does the
  // text [2J, which does nothing once its ESC is gone.
  const auto r = run_command(disk.path(), {"list", std::string("A:X\x1b[2J\x7f\x9b") + "\xc2\x9b" + "\xc3\xa9"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "datautil: A:X?[2J???\xc3\xa9: not a valid file name\n");
  // The byte is masked in the message, but the word is still near enough to "list" for the
  // suggestion.
  const auto word = run_command(disk.path(), {"li\x9bst"});
  EXPECT_EQ(word.err, "datautil: 'li?st' is not a command; did you mean 'list'?\n" + kHint);
  // The same masking holds for text that comes from the option parser: ESC and BEL both show as
  // question marks.
  const auto option = run_command(disk.path(), {"list", "A:X", "--\x1b]0;x\x07"});
  EXPECT_EQ(option.err, "datautil: The following argument was not expected: --?]0;x?\n" + kHint);
  // Here the name is a folder that cannot be entered, and the system's own reason follows it.
  const auto folder = run_command(disk.path(), {"-C", "no\x7fwhere", "files"});
  EXPECT_EQ(folder.err, "datautil: cannot enter no?where: No such file or directory\n");
}

TEST(MistypedCommands, HelpLinesFitEightyColumnsWithEachOptionsMeaningBesideIt) {
  TempDir disk;
  // The general help and then that of each command; a new command has to be added to the list
  // below to be checked.
  std::vector<std::vector<std::string>> helps = {{"--help"}};
  for (const char* command : {"files", "dict", "list", "subset", "combine", "merge", "export", "import"})
    helps.push_back({command, "--help"});
  for (const auto& args : helps) {
    const auto r = run_command(disk.path(), args);
    EXPECT_EQ(r.status, 0) << args[0];
    std::size_t start = 0;
    // Goes through the output line by line; start moves one past each line end.
    for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = r.out.substr(start, end - start);
      // Counts bytes, which equal columns as long as the help is plain ASCII.
      EXPECT_LE(line.size(), 80u) << args[0] << ": " << line;
      // An option's line goes on with its meaning, never a note of the parser.
      if (line.starts_with("  --")) {
        EXPECT_EQ(line.find("Excludes"), std::string::npos) << args[0] << ": " << line;
        // Looks from position 4, past the indent and the two dashes, for the double blank that
        // parts an option from its meaning. An option alone on its line, with the meaning moved to
        // the next, fails here.
        EXPECT_NE(line.find("  ", 4), std::string::npos) << args[0] << ": " << line;
      }
    }
  }
}

}  // namespace
