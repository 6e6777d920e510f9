// import of CSVs as other tools write them: each shape is refused without
// its option, with the line, the column's header and the option that helps,
// and imported with that option (or none) into the data set that a subset of
// the same records writes.
#include <gtest/gtest.h>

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
using testsupport::with;

namespace {

// The records that every shape below holds, and the same with one value
// missing (-1 with flag 9).
void put_data_sets(const TempDir& disk) {
  // Three flag and value pairs to a record, with flags 0, so a CSV without flag columns can
  // produce the same bytes. The code 19000 is the one without a leading zero, which the case of
  // lost zeros relies on.
  disk.write("A/SMALL.TXT", as_written("01001, 0 , 32259 , 0 , 6.8 , 0 , 29.5 \n"
                                       "01003, 0 , 78556 , 0 , 1589.7 , 0 , 31 \n"
                                       "08007, 0 , 3854 , 0 , 1364.4 , 0 , 31.2 \n"
                                       "19000, 0 , 2913808 , 0 , 55965 , 0 , 30 \n"));
  disk.write("A/SMALL.DCT", as_written("POP\nAREA, SQ MI\nMEDIAN AGE 1980\n"));
  disk.write("A/HOLE.TXT", as_written("01001, 0 , 32259 , 0 , 6.8 , 0 , 29.5 \n"
                                      "01003, 0 , 78556 , 0 , 1589.7 , 9 ,-1 \n"
                                      "08007, 0 , 3854 , 0 , 1364.4 , 0 , 31.2 \n"
                                      "19000, 0 , 2913808 , 0 , 55965 , 0 , 30 \n"));
  // Both data sets share one dictionary, so a filled cell may change the data file but never the
  // names.
  disk.write("A/HOLE.DCT", disk.read("A/SMALL.DCT"));
}

// One row of the table below. An empty refusal means that the plain import has to succeed, and the
// options are then not used. Otherwise refusal is the exact text on standard error, and options
// are added to the same command for a second try. The data set is the one whose subset the result
// must equal: SMALL by default, HOLE where a value is missing.
struct Shape {
  const char* what;
  std::string csv;
  std::string refusal;  // without the option ("": none needed)
  std::vector<std::string> options;
  const char* data_set = "A:SMALL";
};

TEST(CsvShapes, EachShapeImportsWithItsOptionAndIsRefusedWithItsHintWithout) {
  const std::string header = "code,\"AREA, SQ MI\",POP,MEDIAN AGE 1980\n";
  const Shape shapes[] = {
      {"a data frame's index column",
       ",code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980\n0,01001,32259,6.8,29.5\n1,01003,78556,1589.7,31\n"
       "2,08007,3854,1364.4,31.2\n3,19000,2913808,55965.0,30.0\n",
       "datautil: in.csv:1: column 1 has no name (a data frame's index? write it with index=False, or name the "
       "code column with --code-column)\n",
       {"--code-column=code"}},
      {"codes that lost their zeros",
       "code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980\n1001,32259,6.8,29.5\n1003,78556,1589.7,31\n8007,3854,1364.4,31.2\n"
       "19000,2913808,55965,30\n",
       "datautil: in.csv:5: codes not ascending (19000 after 8007; codes that lost their leading zeros? "
       "--code-width=5 restores them)\n",
       {"--code-width=5"}},
      {"an empty cell",
       "code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980\n01001,32259,6.8,29.5\n01003,78556,1589.7,\n08007,3854,1364.4,31.2\n"
       "19000,2913808,55965,30\n",
       "datautil: in.csv:3: column 4 (MEDIAN AGE 1980): empty cell (--missing=VALUE fills empty cells)\n",
       {"--missing=-1:9"}, "A:HOLE"},
      {"NaN",
       "code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980\n01001,32259,6.8,29.5\n01003,78556,1589.7,NaN\n08007,3854,1364.4,31.2\n"
       "19000,2913808,55965,30\n",
       "datautil: in.csv:3: column 4 (MEDIAN AGE 1980): not a number: NaN (--missing=VALUE fills missing values)\n",
       {"--missing=-1:9"}, "A:HOLE"},
      {"NULL beside a flag column",
       "code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980,MEDIAN AGE 1980 FLAG\n01001,32259,6.8,29.5,0\n"
       "01003,78556,1589.7,NULL,\n08007,3854,1364.4,31.2,0\n19000,2913808,55965,30,0\n",
       "datautil: in.csv:3: column 4 (MEDIAN AGE 1980): not a number: NULL (--missing=VALUE fills missing values)\n",
       {"--missing=-1:9"}, "A:HOLE"},
      {"a semicolon",
       "code;POP;AREA, SQ MI;MEDIAN AGE 1980\n01001;32259;6.8;29.5\n01003;78556;1589.7;31\n08007;3854;1364.4;31.2\n"
       "19000;2913808;55965;30\n",
       "", {}},
      {"a tab",
       "code\tPOP\tAREA, SQ MI\tMEDIAN AGE 1980\n01001\t32259\t6.8\t29.5\n01003\t78556\t1589.7\t31\n"
       "08007\t3854\t1364.4\t31.2\n19000\t2913808\t55965\t30\n",
       "", {}},
      {"a spreadsheet's semicolon CSV",
       "\"code\";\"POP\";\"AREA, SQ MI\";\"MEDIAN AGE 1980\"\r\n\"01001\";32259;6,8;29,5\r\n\"01003\";78556;1589,7;31\r\n"
       "\"08007\";3854;1364,4;31,2\r\n\"19000\";2913808;55965;30\r\n",
       "datautil: in.csv:2: column 3 (AREA, SQ MI): not a number: 6,8\n", {"--decimal-comma"}},
      {"trailing empty columns and empty rows",
       "code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980,,\n01001,32259,6.8,29.5,,\n,,,,,\n01003,78556,1589.7,31,,\n"
       "08007,3854,1364.4,31.2,,\n19000,2913808,55965,30,,\n,,,,,\n",
       "", {}},
      {"rows sorted by population",
       "code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980\n19000,2913808,55965,30\n01003,78556,1589.7,31\n"
       "01001,32259,6.8,29.5\n08007,3854,1364.4,31.2\n",
       "datautil: in.csv:3: codes not ascending (01003 after 19000; --sort sorts the rows)\n", {"--sort"}},
      {"blanks around numbers",
       "code,POP,\"AREA, SQ MI\",MEDIAN AGE 1980\n01001, 32259 ,6.8 , 29.5\n01003,78556,  1589.7,31\n"
       "08007,3854,1364.4,31.2\n19000,2913808,55965,30\n",
       "", {}},
      {"items picked by name, in another order, among others",
       "code,NOTE,MEDIAN AGE 1980,POP,POP FLAG,\"AREA, SQ MI\"\n01001,x,29.5,32259,0,6.8\n01003,y,31,78556,0,1589.7\n"
       "08007,z,31.2,3854,0,1364.4\n19000,,30,2913808,0,55965\n",
       "datautil: in.csv:2: column 2 (NOTE): not a number: x\n",
       {"--items=POP,\"AREA, SQ MI\",MEDIAN AGE 1980"}},
  };
  TempDir disk;
  put_data_sets(disk);
  disk.mkdir("B");
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    disk.write("in.csv", shape.csv);
    // Neither import nor subset is given --replace below, so the outputs of the shape before must
    // go first. Removing a file that does not exist is no error, which covers the first pass.
    for (const char* name : {"B/OUT.TXT", "B/OUT.DCT", "B/SUB.TXT", "B/SUB.DCT"}) std::filesystem::remove(disk / name);
    const auto plain = run_command(disk.path(), {"import", "in.csv", "B:OUT"});
    // A shape that needs no option has its output from the plain run, and that output goes
    // straight to the comparison at the end.
    if (shape.refusal.empty()) {
      EXPECT_EQ(plain.status, 0) << plain.err;
    } else {
      EXPECT_EQ(plain.status, 1);
      EXPECT_EQ(plain.err, shape.refusal);
      // A refusal must leave no data file, and the second import depends on that too, since it
      // writes to the same name without --replace.
      EXPECT_FALSE(disk.exists("B/OUT.TXT"));
      const auto run = run_command(disk.path(), with({"import", "in.csv", "B:OUT"}, shape.options));
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, " 4  RECORDS PLACED IN OUTPUT FILE : B:OUT.TXT\n");
    }
    // The subset of the data set without a selection gives the reference files in the form the
    // program writes, for shapes with and without an option alike.
    ASSERT_EQ(run_command(disk.path(), {"subset", shape.data_set, "B:SUB"}).status, 0);
    EXPECT_EQ(disk.read("B/OUT.TXT"), disk.read("B/SUB.TXT"));
    EXPECT_EQ(disk.read("B/OUT.DCT"), disk.read("B/SUB.DCT"));
  }
}

TEST(CsvShapes, ASeparatorGivenOverridesTheHeaders) {
  TempDir disk;
  disk.mkdir("B");
  // The leftmost separator of the header decides; a comma in a name is no
  // separator then, unless it is given.
  disk.write("in.csv", "code;POP,TOTAL\n01001;5\n");
  ASSERT_EQ(run_command(disk.path(), {"import", "in.csv", "B:OUT"}).status, 0);
  EXPECT_EQ(disk.read("B/OUT.DCT"), as_written("POP,TOTAL\n"));
  // With the comma given, the header splits into code;POP and TOTAL, and the row is the single
  // field 01001;5. That has 7 characters, one over the limit for a code, and this is reported
  // rather than the missing second field.
  EXPECT_EQ(run_command(disk.path(), {"import", "in.csv", "B:COMMA", "--separator=,"}).err,
            "datautil: in.csv:2: column 1 (code;POP): code longer than 6 characters: 01001;5\n");
  disk.write("in.csv", "code\tA\n01001\t5\n");
  // The word tab stands for the tab character, which is awkward to pass on a command line.
  ASSERT_EQ(run_command(disk.path(), {"import", "in.csv", "B:TAB", "--separator=tab"}).status, 0);
  EXPECT_EQ(disk.read("B/TAB.TXT"), as_written("01001, 0 , 5 \n"));
}

TEST(CsvShapes, RefusalsOfTheOptionsNameTheColumnAndTheWayOut) {
  TempDir disk;
  disk.mkdir("B");
  struct Case {
    std::string csv;
    std::vector<std::string> options;
    std::string error;
  };
  const Case cases[] = {
      {"code,POP\n1001.0,5\n", {"--code-width=5"},
       "datautil: in.csv:2: column 1 (code): a code written as a number: 1001.0 (write the codes as text, or read "
       "them as text: dtype={\"code\": str})\n"},
      {"code,POP\n01001,\"1,234\"\n", {}, "datautil: in.csv:2: column 2 (POP): not a number: 1,234\n"},
      {"code,POP\n01001,12%\n", {}, "datautil: in.csv:2: column 2 (POP): not a number: 12%\n"},
      {"code;POP\n01001;1.234,5\n", {"--decimal-comma"}, "datautil: in.csv:2: column 2 (POP): not a number: 1.234,5\n"},
      {"code,POP\n01001,\"5\"x\n", {}, "datautil: in.csv:2: column 2 (POP): quote out of place\n"},
      {"code,POP\n01001,5\n01001,6\n", {"--sort"}, "datautil: in.csv:3: codes not unique (01001 twice)\n"},
      {"code,POP\n01002,5\n01001,6\n01002,7\n", {"--sort"}, "datautil: in.csv:4: codes not unique (01002 twice)\n"},
      {"code,POP,,\n01001,5,,x\n", {},
       "datautil: in.csv:2: column 4: a cell in a column that has no name (name it, or pick the items with "
       "--items)\n"},
      {"code,POP\n01001,5\n", {"--code-column=CODE"}, "datautil: in.csv:1: no column named CODE for --code-column\n"},
      {"code,POP\n01001,5\n", {"--items=POP,AREA"}, "datautil: in.csv:1: no column named AREA for --items\n"},
      {"code,POP\n01001,5\n", {"--items=POP,POP"}, "datautil: in.csv:1: --items names POP twice\n"},
      {"code,POP\n01001,NA\n", {"--missing=0"}, ""},
      {"code,POP,POP FLAG\n01001,,\n", {"--missing=-1"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    disk.write("in.csv", c.csv);
    // The cases that succeed leave OUT behind, and the next import has no --replace, so both files
    // are removed before each run.
    std::filesystem::remove(disk / "B/OUT.TXT");
    std::filesystem::remove(disk / "B/OUT.DCT");
    const auto run = run_command(disk.path(), with({"import", "in.csv", "B:OUT"}, c.options));
    EXPECT_EQ(run.status, c.error.empty() ? 0 : 1);
    EXPECT_EQ(run.err, c.error);
  }
  // A missing value without a flag gets flag 0, or the flag column's.
  disk.write("in.csv", "code,A,B,B FLAG\n01001,NA,null,7\n01002,,,\n");
  // --missing=-1 names no flag. In row 01001, A has no flag column and gets 0, while B keeps the 7
  // from its own column. In row 01002 the flag cell of B is empty as well, so its flag is 0.
  ASSERT_EQ(run_command(disk.path(), {"import", "in.csv", "B:FILL", "--missing=-1"}).status, 0);
  EXPECT_EQ(disk.read("B/FILL.TXT"), as_written("01001, 0 ,-1 , 7 ,-1 \n01002, 0 ,-1 , 0 ,-1 \n"));
}

}  // namespace
