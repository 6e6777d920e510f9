// export and import as whole processes: a flagged export imported again is
// the data set that a subset of all items writes; CSVs written by another
// program in every accepted shape import the same; a CSV that breaks a rule
// is refused with its line and leaves the names as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/datautil/command_runs.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::run_command;
using testsupport::run_datautil;
using testsupport::run_program;
using testsupport::TempDir;

namespace {

// Reading is binary and takes the whole file, so line ends reach the test folder unchanged. A file
// that cannot be opened raises no error here: nothing is inserted and the result is an empty
// string.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A data set with flags, negatives, 16-digit values, exponents, 5- and
// 6-character codes and names that need quoting.
void put_made_up(const TempDir& disk) {
  // After the code the fields come in pairs, flag before value: record 01001 has flag 1.000001 and
  // value -.25 for its first item, then flag -3 and value .000000025 for its second. Codes are
  // ordered as text, so the six-character 010010 stands between 01001, its own prefix, and 01003.
  // A new record has to keep that order, or the export ends with a warning and status 3 instead of
  // 0.
  disk.write("A/MIXED.TXT", as_written(
                                "00000, 0 , 9999999999999999 , 1 ,-1234567.890123456 , 0 , 1.5D+25 \n"
                                "01001, 1.000001 ,-.25 ,-3 , .000000025 , 2 , 2.5D-08 \n"
                                "010010, 0 , 0 , 0 ,-9999999999999999 , 1E+21 , 1D-99 \n"
                                "01003,-7 , 3.4028235D+38 , 0 , .001 , 0 ,-1D+21 \n"));
  // One name a line, in item order, for the three flag and value pairs of a record. The comma, the
  // quotes and the leading blanks are three different reasons for a CSV header to quote a name.
  disk.write("A/MIXED.DCT", as_written("TOTAL, ALL\n\"QUOTED\" NAME\n  INDENTED\n"));
}

// The data set that choice 4 writes from `input` with every record and item.
void menu_subset(const TempDir& disk, const std::string& input, const std::string& output) {
  // The strings are the dialogue's answers in the order it asks for them, and the closing 7 leaves
  // the menu. One answer more or less would shift those after it.
  const auto run = run_datautil(disk.path(), {"4", input, output, "N", "N", "", "7"});
  // A fatal assertion returns from this helper but not from the test that called it, so the caller
  // still runs its comparisons after a failure here.
  ASSERT_EQ(run.status, 0) << run.out << run.err;
}

// Two separate routes start from the same input: export and import give B:BACK, the menu's subset
// gives B:SUB. They are compared with each other and not with the input, because rewriting can
// change how a number is spelled: a value held as 2.5D-08 is written back as .000000025.
TEST(CsvCommands, AFlaggedExportImportedAgainIsTheSubsetOfAllItems) {
  TempDir disk;
  // Writing these files also creates the folders A and B. B has to exist before BACK and SUB can
  // be written there, so the CITY80 pair matters to the other inputs too.
  for (const char* name : {"A/CNTY80.TXT", "A/CNTY80.DCT", "A/HOUS80.TXT", "A/HOUS80.DCT", "B/CITY80.TXT", "B/CITY80.DCT"})
    disk.write(name, file_bytes(std::string(EXAMPLES_DIR) + "/" + name));
  put_made_up(disk);
  for (const std::string input : {"A:CNTY80", "A:HOUS80", "B:CITY80", "A:MIXED"}) {
    SCOPED_TRACE(input);
    // From the second input on, out.csv is left from the pass before, so the export needs
    // --replace.
    const auto exported = run_command(disk.path(), {"export", input, "out.csv", "--flags", "--replace"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    // Standard output gets the same bytes.
    EXPECT_EQ(run_command(disk.path(), {"export", input, "--flags"}).out, disk.read("out.csv"));
    // A lone - as the output name means standard output, just as leaving the name out does.
    EXPECT_EQ(run_command(disk.path(), {"export", input, "-", "--flags"}).out, disk.read("out.csv"));

    // Import is given no option for the flags: a column headed with an item's name and FLAG is
    // taken as the flags of that item.
    const auto imported = run_command(disk.path(), {"import", "out.csv", "B:BACK", "--replace"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    menu_subset(disk, input, "B:SUB");
    EXPECT_EQ(disk.read("B/BACK.TXT"), disk.read("B/SUB.TXT"));
    EXPECT_EQ(disk.read("B/BACK.DCT"), disk.read("B/SUB.DCT"));
  }
}

TEST(CsvCommands, ASelectionExportedAndImportedIsTheSubsetOfTheSameSelection) {
  TempDir disk;
  for (const char* name : {"A/CNTY80.TXT", "A/CNTY80.DCT", "A/WEST.SPC"})
    disk.write(name, file_bytes(std::string(EXAMPLES_DIR) + "/" + name));
  // None of the files copied above lies in B, so the folder for the two outputs has to be made
  // here.
  disk.mkdir("B");
  // The selections cover a range mixed with a single code, items listed out of order, a selection
  // read from a spec file, a code pattern and one item alone.
  for (const std::vector<std::string>& selection : std::vector<std::vector<std::string>>{
           {"--codes=04001-04007,08001", "--items=12,1,3-4"}, {"--spec=A:WEST.SPC"}, {"--codes=??000"}, {"--items=2"}}) {
    SCOPED_TRACE(selection[0]);
    std::vector<std::string> exporting = {"export", "A:CNTY80", "part.csv", "--flags", "--replace"};
    std::vector<std::string> subsetting = {"subset", "A:CNTY80", "B:SUB", "--replace"};
    // The same strings are appended to both commands, so export and subset cannot drift apart in
    // what they select when a case is added.
    exporting.insert(exporting.end(), selection.begin(), selection.end());
    subsetting.insert(subsetting.end(), selection.begin(), selection.end());
    ASSERT_EQ(run_command(disk.path(), exporting).status, 0);
    ASSERT_EQ(run_command(disk.path(), {"import", "part.csv", "B:BACK", "--replace"}).status, 0);
    ASSERT_EQ(run_command(disk.path(), subsetting).status, 0);
    EXPECT_EQ(disk.read("B/BACK.TXT"), disk.read("B/SUB.TXT"));
    EXPECT_EQ(disk.read("B/BACK.DCT"), disk.read("B/SUB.DCT"));
  }
  // A data file out of order: every record without a selection, and the
  // warning as list and subset give it; with one, what the pass took.
  disk.write("A/MESSY.TXT", as_written("01003, 0 , 3 \n01001, 0 , 1 \n01005, 0 , 5 \n"));
  // One name, because the records of MESSY hold a single flag and value pair.
  disk.write("A/MESSY.DCT", as_written("N\n"));
  const auto all = run_command(disk.path(), {"export", "A:MESSY"});
  // Status 3 goes with a warning: the rows are still written to standard output, in the order of
  // the file, unlike status 1, which marks a refusal.
  EXPECT_EQ(all.status, 3);
  EXPECT_EQ(all.out, "code,N\n01003,3\n01001,1\n01005,5\n");
  EXPECT_EQ(all.err, "datautil: warning: A:MESSY: data file not in ascending sequence; records may have been missed\n");
  // 01005 is in the file and inside the range, yet the expected output stops at 01003. The drop to
  // 01001 between them breaks the sequence, and the missing row is what the warning announces.
  const auto some = run_command(disk.path(), {"export", "A:MESSY", "--codes=01003-01005"});
  EXPECT_EQ(some.status, 3);
  EXPECT_EQ(some.out, "code,N\n01003,3\n");
  EXPECT_EQ(some.err, "datautil: warning: A:MESSY: data file not in ascending sequence; records may have been missed\n");
  // CNTY80 has 12 items, so 13 is the first number past the end.
  const auto refused = run_command(disk.path(), {"export", "A:CNTY80", "--items=13"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "datautil: --items: 13: item number out of range (1-12)\n");
}

// Item names with trailing blanks, and codes and names that a spreadsheet
// would run: exported as the data set holds them (marked, quoted), and
// imported again byte for byte.
TEST(CsvCommands, NamesWithTrailingBlanksAndTextASpreadsheetWouldRunComeBackByteForByte) {
  TempDir disk;
  disk.mkdir("B");
  // The first characters ' + - = @ ascend in ASCII (27, 2B, 2D, 3D and 40 in hex), so the file is
  // in sequence and the export ends with status 0.
  disk.write("A/RISKY.TXT", as_written("'=005, 0 , 0 , 0 , 0 , 0 , 0 \n"
                                        "+0001, 0 ,-.25 , 1 , 2 , 0 , 3 \n"
                                        "-0002, 0 , 4 , 0 , 5 , 0 , 6 \n"
                                        "=0003, 0 , 7 , 0 , 8 , 0 , 9 \n"
                                        "@0004, 0 ,-1 , 0 ,-2 , 0 ,-3 \n"));
  disk.write("A/RISKY.DCT", as_written("TRAILING   \n=HYPERLINK(\"http://x\",\"y\")\n'@SUM(1)\n"));
  const auto run = run_command(disk.path(), {"export", "A:RISKY", "out.csv", "--flags"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The mark is an apostrophe in front, and a text that already starts with one before a risky
  // character gets a second: '=005 goes out as ''=005, so import can take one off and find the
  // original. Numbers stay unmarked, as -0.25 shows. A value column comes before its flag column,
  // the reverse of the data file, and TRAILING has four blanks before FLAG: three of its own and
  // the one that joins the suffix.
  EXPECT_EQ(disk.read("out.csv"),
            "code,\"TRAILING   \",TRAILING    FLAG,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\","
            "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\") FLAG\",''@SUM(1),''@SUM(1) FLAG\n"
            "''=005,0,0,0,0,0,0\n"
            "'+0001,-0.25,0,2,1,3,0\n"
            "'-0002,4,0,5,0,6,0\n"
            "'=0003,7,0,8,0,9,0\n"
            "'@0004,-1,0,-2,0,-3,0\n");
  // The data set was written in the form that a subset writes.
  ASSERT_EQ(run_command(disk.path(), {"import", "out.csv", "B:BACK"}).status, 0);
  // Here the result can be compared with the input itself and not with a subset, so a blank or
  // apostrophe lost on both ways would show.
  EXPECT_EQ(disk.read("B/BACK.TXT"), disk.read("A/RISKY.TXT"));
  EXPECT_EQ(disk.read("B/BACK.DCT"), disk.read("A/RISKY.DCT"));
}

TEST(CsvCommands, ExportWritesExactDecimalsUnderAHeaderOfQuotedNames) {
  TempDir disk;
  put_made_up(disk);
  const auto run = run_command(disk.path(), {"export", "A:MIXED"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Without --flags a row has values alone. 9999999999999999 lies above 2^53 (9007199254740992)
  // and is odd, so a pass through a double would turn it into 10000000000000000. Spelling is
  // unified: .000000025 and 2.5D-08 both become 2.5E-08, and .001 gains its leading zero.
  EXPECT_EQ(run.out,
            "code,\"TOTAL, ALL\",\"\"\"QUOTED\"\" NAME\",\"  INDENTED\"\n"
            "00000,9999999999999999,-1234567.890123456,1.5E+25\n"
            "01001,-0.25,2.5E-08,2.5E-08\n"
            "010010,0,-9999999999999999,1E-99\n"
            "01003,3.4028235E+38,0.001,-1E+21\n");
}

// Python's csv module writes the shapes, so the quoting does not come from the program under test.
// SAID "SO" has no flag column and gets flag 0. In record 01002 the flag 1.0000005 has eight
// digits and rounds to 1.000001, and the value of seventeen sixes rounds to .6666666666666667.
TEST(CsvCommands, CsvsOfAnotherProgramImportInEveryAcceptedShape) {
  TempDir disk;
  disk.mkdir("A");
  disk.mkdir("B");
  // Each shape as a file of its own: the writer's default (minimal quoting,
  // CR LF), LF line ends, every field quoted, numbers as numbers and
  // every text quoted, a byte order mark, no line end after the last row.
  const std::string script = R"(
import csv, io
header = ["code", "POP, TOTAL", "POP, TOTAL FLAG", 'SAID "SO"']
rows = [["01001", "23456", "1", "-0.25"], ["010010", "-5", "0", "1e3"], ["01002", "0.66666666666666666", "1.0000005", "2.5E-08"]]
numeric = [["01001", 23456, 1, -0.25], ["010010", -5, 0, 1000], ["01002", "0.66666666666666666", "1.0000005", "2.5E-08"]]
def put(name, body, encoding="utf-8"):
    with open(name, "w", newline="", encoding=encoding) as f:
        f.write(body)
def text(rows, **options):
    out = io.StringIO()
    w = csv.writer(out, **options)
    w.writerow(header)
    w.writerows(rows)
    return out.getvalue()
put("default.csv", text(rows))
put("lf.csv", text(rows, lineterminator="\n"))
put("all.csv", text(rows, quoting=csv.QUOTE_ALL))
put("numeric.csv", text(numeric, quoting=csv.QUOTE_NONNUMERIC))
put("bom.csv", text(rows), encoding="utf-8-sig")
put("noend.csv", text(rows).rstrip("\r\n"))
)";
  const auto python = run_program(PYTHON3_BIN, {"-c", script}, disk.path(), "");
  // The script writes its six files into the test folder; without them each import below would
  // fail for a reason that has nothing to do with its shape.
  ASSERT_EQ(python.status, 0) << python.err;
  // Read and rounded as every number: 16 digits for a value, 7 for a flag.
  const std::string expected_data = as_written(
      "01001, 1 , 23456 , 0 ,-.25 \n"
      "010010, 0 ,-5 , 0 , 1000 \n"
      "01002, 1.000001 , .6666666666666667 , 0 , .000000025 \n");
  for (const std::string shape : {"default", "lf", "all", "numeric", "bom", "noend"}) {
    SCOPED_TRACE(shape);
    const auto run = run_command(disk.path(), {"import", shape + ".csv", "B:OUT", "--replace"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, " 3  RECORDS PLACED IN OUTPUT FILE : B:OUT.TXT\n");
    EXPECT_EQ(disk.read("B/OUT.TXT"), expected_data);
    // Two names for three columns after the code: the flag column belongs to POP, TOTAL and makes
    // no item of its own.
    EXPECT_EQ(disk.read("B/OUT.DCT"), as_written("POP, TOTAL\nSAID \"SO\"\n"));
  }
  const auto piped = run_program(DATAUTIL_BIN, {"import", "-", "B:PIPED"}, disk.path(), disk.read("lf.csv"));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(disk.read("B/PIPED.TXT"), expected_data);
}

TEST(CsvCommands, ACsvThatBreaksARuleIsRefusedWithItsLineAndNothingPutInPlace) {
  TempDir disk;
  disk.mkdir("A");
  // The old contents are plain words that no import would write, so a replaced file cannot pass
  // for an untouched one. The runs below give --replace, which rules out the existing files as the
  // cause of a refusal.
  disk.write("B/OUT.TXT", "old data");
  disk.write("B/OUT.DCT", "old names");
  std::string names33 = "code";
  for (int k = 1; k <= 33; ++k) names33 += ",ITEM " + std::to_string(k);
  struct Case {
    std::string csv;
    std::string error;
  };
  const Case cases[] = {
      {"code,A\n01001,1\n01005,2\n01003,3\n", "datautil: in.csv:4: codes not ascending (01003 after 01005; --sort sorts the rows)\n"},
      {names33 + "\n01001" + std::string(33 * 2, ',').substr(0, 33) + "\n", "datautil: in.csv:1: 33 items, at most 32\n"},
      {"code,A,B,C\r\n01001,1,2,3\r\n01002,\"4\",\"5\",\"12,5\"\r\n", "datautil: in.csv:3: column 4 (C): not a number: 12,5\n"},
      {"code,A\n01001,1\n\"01002,2\n", "datautil: in.csv:3: column 1 (code): quoted field not closed\n"},
      {"code,A\n01001,1,2\n", "datautil: in.csv:2: 3 fields, the header has 2\n"},
      {"", "datautil: in.csv: no header row\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv.substr(0, 40));
    disk.write("in.csv", c.csv);
    const auto run = run_command(disk.path(), {"import", "in.csv", "B:OUT", "--replace"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(disk.read("B/OUT.TXT"), "old data");
    EXPECT_EQ(disk.read("B/OUT.DCT"), "old names");
  }
  // A dictionary that cannot be created: the data file written for it is
  // dropped too.
  disk.write("in.csv", "code,A\n01001,1\n");
  // A folder that already holds the dictionary's name makes creating that file impossible, while
  // the name HELD.TXT is still free.
  disk.mkdir("B/HELD.DCT");
  const auto held = run_command(disk.path(), {"import", "in.csv", "B:HELD"});
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.err, "datautil: B:HELD.DCT: not a valid file name\n");
  EXPECT_FALSE(disk.exists("B/HELD.TXT"));
  const auto missing = run_command(disk.path(), {"import", "none.csv", "B:OUT", "--replace"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "datautil: none.csv: cannot open: No such file or directory\n");
  // Piped input has no file name, so the message says standard input and still counts the lines.
  const auto piped = run_program(DATAUTIL_BIN, {"import", "-", "B:OUT", "--replace"}, disk.path(), "code,A\n01002,1\n01001,2\n");
  EXPECT_EQ(piped.err, "datautil: standard input:3: codes not ascending (01001 after 01002; --sort sorts the rows)\n");
  // No temporary file is left behind.
  std::vector<std::string> left;
  // A directory iterator gives its entries in no fixed order, hence the sort before comparing.
  // HELD.DCT in the expected list is the folder made above.
  for (const auto& entry : std::filesystem::directory_iterator(disk / "B")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"HELD.DCT", "OUT.DCT", "OUT.TXT"}));
}

TEST(CsvCommands, ExportRefusesWhatTheDialogueWouldRefuse) {
  TempDir disk;
  put_made_up(disk);
  disk.mkdir("B");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // B fails because it was made as a folder. The last two cases show that --replace does not allow
  // writing over an input, that the dictionary counts as an input as well as the data file, and
  // that another spelling of the path, ./A/../A/, is still recognised as the same file.
  const Case cases[] = {
      {{"export", "A:NONE"}, "datautil: A:NONE: data file not found\n"},
      {{"export", "A:MIXED.TXT"}, "datautil: A:MIXED.TXT: a data set name takes no extension\n"},
      {{"export", "A:MIXED", "B"}, "datautil: B: cannot create: Is a directory\n"},
      {{"export", "A:MIXED", "nowhere/out.csv"}, "datautil: nowhere/out.csv: cannot create: No such file or directory\n"},
      {{"export", "A:MIXED", "A/MIXED.TXT", "--replace"}, "datautil: A/MIXED.TXT: output must differ from input files\n"},
      {{"export", "A:MIXED", "./A/../A/MIXED.DCT", "--replace"},
       "datautil: ./A/../A/MIXED.DCT: output must differ from input files\n"},
  };
  for (const Case& c : cases) {
    const auto run = run_command(disk.path(), c.args);
    EXPECT_EQ(run.status, 1) << c.args[1];
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, "");
  }
  // A CSV written over the data file would begin with the header's code, not with the first
  // record's 00000.
  EXPECT_EQ(disk.read("A/MIXED.TXT").substr(0, 6), "00000,");
}

}  // namespace
