// What a dialogue would answer with a notice, a retry prompt or an error
// line ends a command: one line on standard error, status 1, nothing on
// standard output, and the output's old files as they were (each writer run
// with --replace, so that it reaches its own failure); a wrong command line:
// status 2 and the help hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/datautil/command_runs.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::copy_examples;
using testsupport::run_command;
using testsupport::TempDir;

namespace {

// One run that must fail. `status` defaults to 1, so just the rows with a wrong command line add a
// 2. `err` is compared in full, line end included; a `{DIR}` in it is replaced by the test's
// folder, whose path is not known when the table is built.
struct Failure {
  std::vector<std::string> args;
  std::string err;  // the whole of standard error
  int status = 1;
};

// Starts with a line end because it follows the error text directly. It must stay above kFailures,
// which uses it while the globals are initialized in order.
const std::string kHint = "\nTry 'datautil --help'.\n";

// 279 single areas, one more than a specification holds.
std::string many_codes() {
  // 10000 and then 10001 to 10278 make 1 + 278 entries. They ascend, so the order check has
  // nothing to refuse.
  std::string codes = "--codes=10000";
  for (int code = 10001; code < 10279; ++code) codes += "," + std::to_string(code);
  return codes;
}

// The rows rely on the sample drives and on the files of add_fixtures. Messages quote the
// offending entry: `1,,2` has an empty one, which leaves nothing between the colons of `--items: :
// not`. `--codes=,` fails the same way with status 1, while `--codes=` without a value is a wrong
// command line, status 2.
const Failure kFailures[] = {
    // A data set that is not there, or half of one.
    {{"subset", "A:CNTY81", "B:OUT"}, "datautil: A:CNTY81: data file not found\n"},
    {{"list", "A:NODICT"}, "datautil: A:NODICT: dictionary not found\n"},
    {{"combine", "A:CNTY80", "A:NODICT", "B:OUT"}, "datautil: A:NODICT: dictionary not found\n"},
    {{"subset", "A:WIDE", "B:OUT"}, "datautil: A:WIDE: more than 32 items in dictionary\n"},
    {{"merge", "A:CNTY81", "B:OUT", "A:GEO80"}, "datautil: A:CNTY81: data file not found\n"},
    {{"merge", "A:CNTY80", "B:OUT", "A:GEO81"}, "datautil: A:GEO81: reference file not found\n"},
    // Names the dialogues refuse.
    {{"subset", "A:CNTY80.TXT", "B:OUT"}, "datautil: A:CNTY80.TXT: a data set name takes no extension\n"},
    {{"subset", "A:CNTY80", "B:OUT.TXT"}, "datautil: B:OUT.TXT: a data set name takes no extension\n"},
    {{"list", "A:CN*80"}, "datautil: A:CN*80: not a valid file name\n"},
    {{"subset", "A:CNTY80", "B:OU/T"}, "datautil: B:OU/T.TXT: not a valid file name\n"},
    {{"merge", "A:CNTY80", "B:NAMED.OUT", "A:GEO80"}, "datautil: B:NAMED.OUT: give the name without extension\n"},
    // An output that is an input.
    {{"subset", "A:CNTY80", "a:cnty80"}, "datautil: a:cnty80: output must differ from input files\n"},
    {{"combine", "A:CNTY80", "A:HOUS80", "A:HOUS80"}, "datautil: A:HOUS80: output must differ from input files\n"},
    {{"merge", "A:CNTY80", "A:GEO80.TXT", "A:GEO80"}, "datautil: A:GEO80.TXT: give the name without extension\n"},
    {{"merge", "A:LONGNAME", "A:LONGNAMETXT", "A:GEO80"},
     "datautil: A:LONGNAMETXT: output must differ from input files\n"},
    // Items out of range.
    {{"subset", "A:CNTY80", "B:OUT", "--items=1,13"}, "datautil: --items: 13: item number out of range (1-12)\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--items=3-1"}, "datautil: --items: 3-1: range start above range end\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--items=1,,2"}, "datautil: --items: : not an item number or a range of them\n"},
    {{"list", "A:CNTY80", "--items=1-7"}, "datautil: --items: at most 6 items can be listed\n"},
    {{"combine", "A:CNTY80", "A:HOUS80", "B:OUT", "--items=2:8"},
     "datautil: --items: 2:8: item number out of range (1-7)\n"},
    {{"combine", "A:TWENTY", "A:TWENTY", "B:OUT"}, "datautil: --items: more than 32 items in all; choose them\n"},
    {{"combine", "A:CNTY80", "A:HOUS80", "B:OUT", "--items=3:1"},
     "datautil: --items: 3:1: not an input (1 or 2), \":\" and an item number\n"},
    // Entries the entry dialogue rejects, and spec files it does not load.
    {{"subset", "A:CNTY80", "B:OUT", "--codes=04007-04001"},
     "datautil: --codes: 04007-04001: range start above range end\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--codes=04005,04001-04003"},
     "datautil: --codes=04005,04001-04003: entries must ascend (04001-04003 comes before 04005)\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--codes=04005,04001"},
     "datautil: --codes=04005,04001: entries must ascend (04001 comes before 04005)\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--codes=0400"}, "datautil: --codes: 0400: not a range, an area code or a pattern\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--codes=04001,04???"},
     "datautil: --codes=04001,04???: a pattern must stand alone (give one pattern, or ranges and single codes)\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--codes=04???,04001"},
     "datautil: --codes=04???,04001: a pattern must stand alone (give one pattern, or ranges and single codes)\n"},
    {{"subset", "A:CNTY80", "B:OUT", many_codes()}, "datautil: --codes: more than 278 entries\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--codes=,"}, "datautil: --codes: : not a range, an area code or a pattern\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--spec=A:NONE.SPC"}, "datautil: A:NONE.SPC: spec file not found\n"},
    {{"subset", "A:CNTY80", "B:OUT", "--spec=A:BAD.SPC"}, "datautil: A:BAD.SPC: spec file not valid\n"},
    // Records that do not pair up, a reference file that ends too soon.
    {{"combine", "A:CNTY80", "B:CITY80", "B:OUT"},
     "datautil: A:CNTY80, B:CITY80: match failure on input files, ID1=00000 ID2=010700; no output written\n"},
    {{"combine", "A:CNTY80", "A:SHORT", "B:OUT"},
     "datautil: A:CNTY80, A:SHORT: match failure on input files, ID1=01000 ID2=01000; no output written\n"},
    {{"combine", "A:CNTY80", "A:CUT", "B:OUT"},
     "datautil: A:CUT: last record of data file is incomplete; no output written\n"},
    {{"merge", "A:CNTY80", "B:OUT", "A:FEWGEO"},
     "datautil: A:FEWGEO: reference file ended with records remaining on data file; no output written\n"},
    // A drive whose folder is missing is named in plain words ({DIR}: the
    // folder the command runs in), not the menu's fatal error.
    {{"list", "C:CNTY80"}, "datautil: C:CNTY80: no drive C: here (the folder C of {DIR}; -C DIR starts elsewhere)\n"},
    {{"subset", "A:CNTY80", "C:OUT"}, "datautil: C:OUT: no drive C: here (the folder C of {DIR}; -C DIR starts elsewhere)\n"},
    // Wrong command lines.
    {{"subset", "A:CNTY80", "B:OUT", "--frob"}, "datautil: The following argument was not expected: --frob" + kHint, 2},
    {{"subset", "A:CNTY80", "B:OUT", "--codes=04001", "--spec=A:WEST.SPC"},
     "datautil: --codes excludes --spec" + kHint, 2},
    {{"combine", "A:CNTY80", "B:OUT"}, "datautil: OUTPUT is required" + kHint, 2},
    {{"subset", "A:CNTY80", "B:OUT", "--codes="}, "datautil: --codes: 1 required LIST missing" + kHint, 2},
};

// Data sets beside the samples for the cases above.
void add_fixtures(const TempDir& disk) {
  // A data file without its dictionary, which gets past the first check and fails at the second.
  disk.write("A/NODICT.TXT", as_written("01001, 0 , 1 \n"));
  // The name has exactly eight characters, so LONGNAMETXT is this name followed by TXT. The merge
  // row expects that output to be refused as an input file.
  disk.write("A/LONGNAME.TXT", as_written("01001, 0 , 1 \n"));
  std::string wide;
  // 33 names, one above the limit. The empty data file is there so that the dictionary is what
  // fails.
  for (int k = 1; k <= 33; ++k) wide += "ITEM " + std::to_string(k) + "\n";
  disk.write("A/WIDE.TXT", as_written(""));
  disk.write("A/WIDE.DCT", as_written(wide));
  std::string twenty;
  // 20 items are within the limit for one input, but TWENTY combined with itself has 40, over the
  // 32 of an output.
  for (int k = 1; k <= 20; ++k) twenty += "ITEM " + std::to_string(k) + "\n";
  disk.write("A/TWENTY.TXT", as_written(""));
  disk.write("A/TWENTY.DCT", as_written(twenty));
  disk.write("A/BAD.SPC", as_written("\"04007\",\"04001\"\n"));
  // The first two records of the county sample, and a third cut short.
  const std::string two = "00000, 0 , 1 , 0 , 2 , 0 , 3 , 0 , 4 , 0 , 5 , 0 , 6 , 0 , 7 \n"
                          "01000, 0 , 1 , 0 , 2 , 0 , 3 , 0 , 4 , 0 , 5 , 0 , 6 , 0 , 7 \n";
  // Both records pair with the county sample. SHORT then ends before the third county record, and
  // the message gives the last paired id, 01000, for both sides.
  disk.write("A/SHORT.TXT", as_written(two));
  // This dictionary has seven items, to match the seven pairs of a record. It is read from the
  // disk, so copy_examples has to run before this function.
  disk.write("A/SHORT.DCT", disk.read("A/HOUS80.DCT"));
  // 01001 stops after two of its seven pairs. combine gives up on it with status 1; subset and
  // list ignore it and end with status 3.
  disk.write("A/CUT.TXT", as_written(two + "01001, 0 , 1 , 0 , 2 \n"));
  disk.write("A/CUT.DCT", disk.read("A/HOUS80.DCT"));
  disk.write("A/FEWGEO.TXT", as_written("00000,UNITED STATES\n"));
}

TEST(CommandFailures, EachEndsWithOneLineAndLeavesTheOldOutputAsItWas) {
  TempDir disk;
  copy_examples(disk);
  add_fixtures(disk);
  const std::string old_data = as_written("01001, 0 , 9 \n");
  const std::string old_names = as_written("OLD ITEM\n");
  for (const Failure& f : kFailures) {
    // Put back before each row, so that damage done by one row does not carry over to the next.
    // B/OUT without extension is watched as well, beside the two files of the data set.
    disk.write("B/OUT.TXT", old_data);
    disk.write("B/OUT.DCT", old_names);
    disk.write("B/OUT", old_names);
    // The old output would stop each writer before its own failure.
    std::vector<std::string> args = f.args;
    // The list rows have no output to replace, and wrong command lines must fail as given, so
    // neither gets the option.
    if (f.status == 1 && (args[0] == "subset" || args[0] == "combine" || args[0] == "merge")) args.push_back("--replace");
    auto r = run_command(disk.path(), args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    std::string err = f.err;
    // 5 is the length of `{DIR}`. One replacement is enough, since a row holds the mark at most
    // once.
    if (const std::size_t at = err.find("{DIR}"); at != std::string::npos) err.replace(at, 5, disk.path());
    EXPECT_EQ(r.status, f.status) << shown;
    EXPECT_EQ(r.err, err) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(disk.read("B/OUT.TXT"), old_data) << shown;
    EXPECT_EQ(disk.read("B/OUT.DCT"), old_names) << shown;
    EXPECT_EQ(disk.read("B/OUT"), old_names) << shown;
    // Nothing whose name starts with a period may remain in B, so a failing writer must not leave
    // such a file behind.
    for (const auto& entry : std::filesystem::directory_iterator(disk / "B"))
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " after " << shown;
  }
}

TEST(CommandFailures, ANoticeThatTheRequestGoesOnWithIsAWarningAfterTheOutputThatTheMenuWrites) {
  TempDir disk;
  copy_examples(disk);
  add_fixtures(disk);
  // 01001 comes after 01003, which breaks the ascending order; the three records still reach the
  // output.
  disk.write("A/UNSORTED.TXT", as_written("01003, 0 , 1 \n01001, 0 , 2 \n01005, 0 , 3 \n"));
  disk.write("A/UNSORTED.DCT", as_written("ONE\n"));
  struct Case {
    std::string input, out, err;
  } cases[] = {
      {"A:CUT", " 2  RECORDS PLACED IN OUTPUT FILE : B:OUT.TXT\n",
       "datautil: warning: A:CUT: last record of data file is incomplete; it was ignored\n"},
      {"A:UNSORTED", " 3  RECORDS PLACED IN OUTPUT FILE : B:OUT.TXT\n",
       "datautil: warning: A:UNSORTED: data file not in ascending sequence; records may have been missed\n"},
  };
  for (const auto& c : cases) {
    // --replace is needed in the second round, when B:OUT is there from the first. Status 3 tells
    // output written with a warning from the 1 of a failure.
    auto r = run_command(disk.path(), {"subset", c.input, "B:OUT", "--replace"});
    EXPECT_EQ(r.status, 3) << c.input;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    // The same subset through the menu, under another output name. Its screen is not checked, just
    // the files, which must equal those of the command byte for byte.
    testsupport::run_menu(disk.path(), "4", {c.input, "B:MENU", "N", "N", ""});
    for (const char* ext : {".TXT", ".DCT"})
      EXPECT_EQ(disk.read(std::string("B/OUT") + ext), disk.read(std::string("B/MENU") + ext)) << c.input << ext;
    // list gives the same warning and status as subset; its standard output is left unchecked
    // here.
    auto listed = run_command(disk.path(), {"list", c.input});
    EXPECT_EQ(listed.status, 3);
    EXPECT_EQ(listed.err, c.err);
  }
}

}  // namespace
