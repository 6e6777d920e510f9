/*
 * Runs small CSV texts through read_csv() and ImportRows and compares the item names, records and
 * first fault that come out with expected ones. import() joins the parts: a MemorySource hands out
 * the bytes, ImportRows turns rows into records, and a Collected target keeps them for the checks.
 * One test holds the rows taken at once against the general reader, with the text cut into pieces
 * of several sizes.
 */
#include "datautil/csv/import_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datautil/csv/memory_bytes.h"

namespace datautil {
namespace {

// Keeps what the import hands over, copied, because the buffer behind `pairs` is reused for the
// next record. Entry i of `lines` and of `at` belong to the same record: code 01001 with ", 0 , 1
// " is kept as "01001, 0 , 1 ".
struct Collected : ImportTarget {
  std::vector<std::string> names;
  std::vector<std::string> lines;  // code and pairs of each record
  void items(const ItemNameTable& table) override {
    for (int k = 0; k < table.count; ++k) names.push_back(table.names[static_cast<std::size_t>(k)]);
  }
  std::vector<long> at;             // the line of each
  void record(std::string_view code, std::string_view pairs, long line) override {
    lines.push_back(std::string(code) + std::string(pairs));
    at.push_back(line);
  }
};

// Records that reached the target before a fault stay in it, so a test can check both.
struct Imported {
  Collected target;
  CsvFault fault;
  bool header = false;
};

// `piece` is the most bytes that one read gives; the default exceeds every text here, so a text
// comes whole. `rows` holds a reference to out.target, which must therefore exist before it and
// outlive the reading.
Imported import(const std::string& csv, const ImportOptions& options = {}, bool plain_rows = true,
                std::size_t piece = 1 << 20) {
  Imported out;
  MemorySource source(csv, piece);
  ImportRows rows(out.target, options);
  // Must come before read_csv(), which does all the reading in one call.
  if (!plain_rows) rows.take_no_plain_rows();
  out.fault = read_csv(source, rows, options.separator);
  out.header = rows.has_header();
  return out;
}

TEST(ImportRows, TheHeaderNamesItemsAndTheFlagColumnThatFollowsEach) {
  // A flag column counts only right after its own item: the second "POP FLAG" follows AREA and so
  // is an item itself, and blanks in " LEAD " stay part of the name.
  const Imported got = import(
      "code,POP,POP FLAG,AREA,POP FLAG,AREA FLAG FLAG, LEAD \n"
      "01001,23456,1,-5,7,0.25,1e3\n"
      "010010,-0.66666666666666666,1.0000005,9999999999999999,+3,1.5E+25,2.5e-08\n");
  ASSERT_FALSE(got.fault.set) << got.fault.what;
  EXPECT_EQ(got.target.names, (std::vector<std::string>{"POP", "AREA", "POP FLAG", "AREA FLAG FLAG", " LEAD "}));
  // Each pair has its flag before its value, and 0 where there is no flag column. The flag
  // 1.0000005 has 8 digits and is rounded to 7, 1.000001; the value with 17 sixes is rounded to 16
  // digits.
  EXPECT_EQ(got.target.lines,
            (std::vector<std::string>{
                "01001, 1 , 23456 , 0 ,-5 , 0 , 7 , 0 , .25 , 0 , 1000 ",
                "010010, 1.000001 ,-.6666666666666667 , 0 , 9999999999999999 , 0 , 3 , 0 , 1.5D+25 , 0 , .000000025 ",
            }));
}

TEST(ImportRows, AHeaderAloneIsADataSetOfNoRecords) {
  const Imported got = import("code,A\r\n");
  EXPECT_FALSE(got.fault.set);
  EXPECT_TRUE(got.header);
  EXPECT_EQ(got.target.names, std::vector<std::string>{"A"});
  EXPECT_FALSE(import("").header);
}

TEST(ImportRows, EveryBrokenRuleStopsWithItsLineAndColumn) {
  std::string names33 = "code";
  // Each item brings its flag column, 66 columns after the code, yet the message must count 33
  // items.
  for (int k = 1; k <= 33; ++k) names33 += ",I" + std::to_string(k) + ",I" + std::to_string(k) + " FLAG";
  struct Case {
    std::string csv;
    long line;
    int column;
    std::string what;
  };
  // Column 0 stands for a fault of the whole row, such as its field count or code order. Codes
  // compare as text, not as numbers: 01001 is the start of 010010 and so must come before it.
  const Case cases[] = {
      {names33 + "\n", 1, 0, "33 items, at most 32"},
      {"code\n01001\n", 1, 0, "no items, at least 1 after the code column"},
      {"code,\"TWO\nLINES\"\n", 1, 2, "item name holds a line end or a control character: TWO?LINES"},
      {"code," + std::string(256, 'N') + "\n", 1, 2, "item name longer than 255 characters"},
      {"code,A\n01001,1,2\n", 2, 0, "3 fields, the header has 2"},
      {"code,A,B\n01001,1\n", 2, 0, "2 fields, the header has 3"},
      {"code,A\n01001\n", 2, 0, "1 field, the header has 2"},
      {"code,A\n,1\n", 2, 1, "no code"},
      {"code,A\n0100101,1\n", 2, 1, "code longer than 6 characters: 0100101"},
      {"code,A\n\"01 01\",1\n", 2, 1, "code holds a blank, comma, quote or control character: 01 01"},
      {"code,A\n\"01,01\",1\n", 2, 1, "code holds a blank, comma, quote or control character: 01,01"},
      {"code,A\n\"01\"\"01\",1\n", 2, 1, "code holds a blank, comma, quote or control character: 01\"01"},
      {"code,A\n01001,1\n01005,2\n01003,3\n", 4, 0, "codes not ascending (01003 after 01005; --sort sorts the rows)"},
      {"code,A\n010010,1\n01001,2\n", 3, 0, "codes not ascending (01001 after 010010; --sort sorts the rows)"},
      {"code,A\r\n01001,1\r\n01001,2\r\n", 3, 0, "codes not unique (01001 twice)"},
      {"code,A,B,C\n01001,1,2,3\n01002,4,5,\"12,5\"\n", 3, 4, "not a number: 12,5"},
      {"code,A\n01001, 1 2 \n", 2, 2, "not a number: 1 2"},
      {"code,A\n01001,1D5\n", 2, 2, "not a number: 1D5"},
      {"code,A,A FLAG\n01001,1,\n", 2, 3, "empty cell (--missing=VALUE fills empty cells)"},
      {"code,A\n01001,-3.5e38\n", 2, 2, "number too large: -3.5e38"},
      {"code,A,A FLAG\n01001,1,1E39\n", 2, 3, "number too large: 1E39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv.substr(0, 60));
    const Imported got = import(c.csv);
    EXPECT_TRUE(got.fault.set);
    EXPECT_EQ(got.fault.line, c.line);
    EXPECT_EQ(got.fault.column, c.column);
    EXPECT_EQ(got.fault.what, c.what);
  }
}

// Every option keeps the rows that are taken at once and those that the
// general reader takes alike: the same records, the same fault.
TEST(ImportRows, RowsTakenAtOnceAndByTheGeneralReaderAgreeUnderEveryOption) {
  // Starts from the default options, so that a case states only what it changes.
  const auto with = [](auto set) {
    ImportOptions options;
    set(options);
    return options;
  };
  struct Case {
    std::string csv;
    ImportOptions options;
  };
  const Case cases[] = {
      {"code;A;A FLAG\n01001;1;2\n01002;3.5;0\n01003;4;\n", with([](ImportOptions&) {})},
      {"code\tA\n01001\t1\n01002\t2\n", with([](ImportOptions&) {})},
      {"code;A\n01001;1,5\n01002;2\n", with([](ImportOptions& o) { o.decimal_comma = true; })},
      {"A,code,B,B FLAG\n1,01001,2,3\nx,01002,4,5\n", with([](ImportOptions& o) {
         o.code_column = "code";
         // Column A is not picked, so its "x" in the second record is no fault, while B still
         // takes its flags from the column after it.
         o.items = {"B"};
       })},
      {"N,code,A\nx,1001,1\ny,01002,2\nz,1003,3\n", with([](ImportOptions& o) {
         o.code_column = "code";
         o.items = {"A"};
         // 1001 has four digits and gets one zero, 01001; without it the codes would not ascend.
         o.code_width = 5;
       })},
      {"code,A,,\n01001,1,,\n01002,2,,x\n", with([](ImportOptions&) {})},
      {"code,A,,\n01001,1,,\n,,,\n01002,2\n", with([](ImportOptions&) {})},
      {"code,A\n01003,1\n01001,2\n01002,\n", with([](ImportOptions& o) {
         o.sort = true;
         o.missing = MissingFill{};
         // The call also does the filling: value -1 and flag 9. The line before must give the
         // optional a value first, since *o.missing needs one.
         EXPECT_TRUE(read_missing_fill("-1:9", *o.missing));
       })},
      {"code,A\n01002,1\n01001,2\n", with([](ImportOptions&) {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    const Imported general = import(c.csv, c.options, false);
    // Pieces of 1 and 5 bytes end in the middle of lines and fields, which must change neither
    // records nor faults.
    for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{1}, std::size_t{5}}) {
      const Imported got = import(c.csv, c.options, true, piece);
      EXPECT_EQ(got.target.lines, general.target.lines);
      EXPECT_EQ(got.target.at, general.target.at);
      EXPECT_EQ(got.fault.set, general.fault.set);
      EXPECT_EQ(got.fault.line, general.fault.line);
      EXPECT_EQ(got.fault.column, general.fault.column);
      EXPECT_EQ(got.fault.what, general.fault.what);
    }
  }
  // What the general reader gives for them.
  EXPECT_EQ(import(cases[0].csv).target.lines,
            (std::vector<std::string>{"01001, 2 , 1 ", "01002, 0 , 3.5 "}));
  // The empty flag is in the last row, so the two records before it have already been handed over.
  EXPECT_EQ(import(cases[0].csv).fault.what, "empty cell (--missing=VALUE fills empty cells)");
  EXPECT_EQ(import(cases[3].csv, cases[3].options).target.lines,
            (std::vector<std::string>{"01001, 3 , 2 ", "01002, 5 , 4 "}));
  EXPECT_EQ(import(cases[4].csv, cases[4].options).target.lines,
            (std::vector<std::string>{"01001, 0 , 1 ", "01002, 0 , 2 ", "01003, 0 , 3 "}));
  // The row of four empty cells gives no record, and 01002 may stop after two fields because the
  // columns it lacks have no name.
  EXPECT_EQ(import(cases[6].csv).target.lines, (std::vector<std::string>{"01001, 0 , 1 ", "01002, 0 , 2 "}));
  // Records arrive in CSV order even with `sort` set. The empty cell of 01002 gets both parts of
  // the fill, flag 9 in place of the usual 0.
  EXPECT_EQ(import(cases[7].csv, cases[7].options).target.lines,
            (std::vector<std::string>{"01003, 0 , 1 ", "01001, 0 , 2 ", "01002, 9 ,-1 "}));
}

}  // namespace
}  // namespace datautil
