// export to a workbook as a whole process, read back by a real reader
// (openpyxl of the system's Python): the codes as text with their zeros,
// the values as numbers (more than 15 digits as text), flags with --flags,
// the header bold and frozen, the sheet "items"; the same selections as a
// CSV export; the same refusals; nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/datautil/command_runs.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::run_command;
using testsupport::run_program;
using testsupport::TempDir;

namespace {

// Every sheet of `book` as lines: "SHEET name frozen=CELL bold=B", then one
// line a row, each cell its type (s for text, n for number) and value.
std::string read_back(const TempDir& disk, const std::string& book) {
  const std::string script = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print("SHEET", sheet.title, "frozen=%s" % sheet.freeze_panes, "bold=%s" % sheet["A1"].font.b)
    for row in sheet.iter_rows():
        print(" ".join("%s:%r" % (cell.data_type, cell.value) for cell in row))
)";
  const auto run = run_program(OPENPYXL_PYTHON, {"-c", script, book}, disk.path(), "");
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

void put_made_up(const TempDir& disk) {
  disk.write("A/MIXED.TXT", as_written("00000, 0 , 9999999999999999 , 1 ,-1234567.890123456 , 0 , 1.5D+25 \n"
                                       "01001, 1.000001 ,-.25 ,-3 , .000000025 , 2 , 2.5D-08 \n"
                                       "010010, 0 , 0 , 0 , 123456789012345 , 1E+21 , 1D-99 \n"));
  disk.write("A/MIXED.DCT", as_written("TOTAL, ALL\n=SUM(1)\nTRAILING  \n"));
}

TEST(WorkbookExport, ABookReadBackHoldsCodesAsTextValuesAsNumbersAndBothSheets) {
  TempDir disk;
  put_made_up(disk);
  const auto run = run_command(disk.path(), {"export", "A:MIXED", "out.xlsx", "--flags"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read_back(disk, "out.xlsx"),
            "SHEET MIXED frozen=A2 bold=True\n"
            "s:'code' s:'TOTAL, ALL' s:'TOTAL, ALL FLAG' s:'=SUM(1)' s:'=SUM(1) FLAG' s:'TRAILING  ' s:'TRAILING   FLAG'\n"
            "s:'00000' s:'9999999999999999' n:0 s:'-1234567.890123456' n:1 n:1.5e+25 n:0\n"
            "s:'01001' n:-0.25 n:1.000001 n:2.5e-08 n:-3 n:2.5e-08 n:2\n"
            "s:'010010' n:0 n:0 n:123456789012345 n:0 n:1e-99 n:1e+21\n"
            "SHEET items frozen=A2 bold=True\n"
            "s:'number' s:'name'\n"
            "n:1 s:'TOTAL, ALL'\n"
            "n:2 s:'=SUM(1)'\n"
            "n:3 s:'TRAILING  '\n");
  // Without flags, with a selection of codes and items; an upper-case end.
  const auto some = run_command(disk.path(), {"export", "A:MIXED", "SOME.XLSX", "--codes=01001,010010", "--items=3,1"});
  ASSERT_EQ(some.status, 0) << some.err;
  EXPECT_EQ(read_back(disk, "SOME.XLSX"),
            "SHEET MIXED frozen=A2 bold=True\n"
            "s:'code' s:'TRAILING  ' s:'TOTAL, ALL'\n"
            "s:'01001' n:2.5e-08 n:-0.25\n"
            "s:'010010' n:1e-99 n:0\n"
            "SHEET items frozen=A2 bold=True\n"
            "s:'number' s:'name'\n"
            "n:3 s:'TRAILING  '\n"
            "n:1 s:'TOTAL, ALL'\n");
  // The samples: every record, the zeros of every code kept.
  TempDir samples;
  testsupport::copy_examples(samples);
  ASSERT_EQ(run_command(samples.path(), {"export", "A:CNTY80", "cnty.xlsx"}).status, 0);
  const std::string book = read_back(samples, "cnty.xlsx");
  EXPECT_NE(book.find("\ns:'01001' n:32259 n:24460 n:31.9 "), std::string::npos) << book;
  EXPECT_NE(book.find("SHEET CNTY80 frozen=A2 bold=True\n"), std::string::npos);
}

TEST(WorkbookExport, ABookIsRefusedAsACsvIsAndNothingIsLeftBehind) {
  TempDir disk;
  put_made_up(disk);
  disk.write("old.xlsx", "old book");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"export", "A:NONE", "x.xlsx"}, "datautil: A:NONE: data file not found\n"},
      {{"export", "A:MIXED", "old.xlsx"}, "datautil: old.xlsx: file exists (--replace replaces it)\n"},
      {{"export", "A:MIXED", "nowhere/x.xlsx"}, "datautil: nowhere/x.xlsx: cannot create: No such file or directory\n"},
      {{"export", "A:MIXED", "x.xlsx", "--items=4"}, "datautil: --items: 4: item number out of range (1-3)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2]);
    const auto run = run_command(disk.path(), c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.error);
  }
  EXPECT_EQ(disk.read("old.xlsx"), "old book");
  ASSERT_EQ(run_command(disk.path(), {"export", "A:MIXED", "old.xlsx", "--replace"}).status, 0);
  EXPECT_NE(read_back(disk, "old.xlsx").find("SHEET MIXED"), std::string::npos);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(disk.path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"A", "old.xlsx"}));
}

}  // namespace
