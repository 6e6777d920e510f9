#include "datautil/csv/plain_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datautil/csv/import_rows.h"
#include "datautil/csv/memory_bytes.h"

namespace datautil {
namespace {

// code, A, A FLAG, B (no flag column), and a last column that must stay empty.
PlainLayout layout() {
  PlainLayout l;
  l.columns = 5;
  l.items = 2;
  l.value_column[0] = 1;
  l.flag_column[0] = 2;
  l.value_column[1] = 3;
  l.flag_column[1] = -1;
  l.empty_column.set(4);
  return l;
}

// The pairs of the row, or "-" when the line is left to the general reader.
std::string plain(const std::string& line, const PlainLayout& l = layout()) {
  std::array<char, kPlainRowRoom> room{};
  PlainRow row;
  if (!read_plain_row(line, l, room, row)) return "-";
  return std::string(row.code) + std::string(row.pairs);
}

TEST(PlainRows, PlainNumbersAreWrittenInTheirStandardFormsFlagBeforeValue) {
  const struct {
    const char* line;
    const char* record;
  } cases[] = {
      {"01001,5,1,-7,", "01001, 1 , 5 , 0 ,-7 "},
      {"A1,0,0,0,", "A1, 0 , 0 , 0 , 0 "},
      {"01003,12.5,9999999,-.5,", "01003, 9999999 , 12.5 , 0 ,-.5 "},
      {"01004,9999999999999999,1,1234567.890123456,", "01004, 1 , 9999999999999999 , 0 , 1234567.890123456 "},
      {"01005,-.0000001,1,-123456789012345,", "01005, 1 ,-.0000001 , 0 ,-123456789012345 "},
      // Plain numbers that are not yet their forms.
      {"01006,0.25,01,-0.5,", "01006, 1 , .25 , 0 ,-.5 "},
      {"01007,007,+1,1.50,", "01007, 1 , 7 , 0 , 1.5 "},
      {"01008,-0,-0.0,10.,", "01008, 0 , 0 , 0 , 10 "},
      // Blanks around a number are dropped.
      {"01009, 5,1 ,  -7 ,", "01009, 1 , 5 , 0 ,-7 "},
  };
  for (const auto& c : cases) EXPECT_EQ(plain(c.line), c.record) << c.line;
}

TEST(PlainRows, AnyOtherLineIsLeftToTheGeneralReader) {
  for (const char* line : {
           "\"01001\",5,1,-7,", "01001,\"5\",1,-7,", "01001 ,5,1,-7,", "01001,5,1,-7, ",  // quotes, blanks
           "01001,,1,-7,", "01001,5,1,-7", "01001,5,1,-7,,", "01001,5,1,-7,x",             // cells, columns
           "010010X,5,1,-7,", ",5,1,-7,", "-1001,5,1,-7,", "'01001,5,1,-7,", "01\x01,5,1,-7,",  // codes
           "01001,1e3,1,-7,", "01001,5,1,1E+3,", "01001,.,1,-7,", "01001,-,1,-7,", "01001,1.2.3,1,-7,",
           "01001,12345678901234567,1,-7,", "01001,5,12345678,-7,", "01001,5,1\r,-7,",  // rounding, a CR
           "",
       })
    EXPECT_EQ(plain(line), "-") << line;
}

TEST(PlainRows, ACodeOfFewerDigitsThanTheCodeWidthGetsItsLeadingZeros) {
  PlainLayout l = layout();
  l.code_width = 5;
  EXPECT_EQ(plain("1001,5,1,-7,", l), "01001, 1 , 5 , 0 ,-7 ");
  EXPECT_EQ(plain("7,5,1,-7,", l), "00007, 1 , 5 , 0 ,-7 ");
  EXPECT_EQ(plain("01001,5,1,-7,", l), "01001, 1 , 5 , 0 ,-7 ");
  EXPECT_EQ(plain("100100,5,1,-7,", l), "100100, 1 , 5 , 0 ,-7 ");
  EXPECT_EQ(plain("A1,5,1,-7,", l), "A1, 1 , 5 , 0 ,-7 ");
  // A code written as a number is the general reader's refusal.
  EXPECT_EQ(plain("0100e1,5,1,-7,", l), "-");
  EXPECT_EQ(plain("1E5,5,1,-7,", l), "-");
}

TEST(PlainRows, DecimalCommasBlanksAndMissingCellsAsTheLayoutSays) {
  PlainLayout l = layout();
  l.separator = ';';
  l.decimal_comma = true;
  const struct {
    const char* line;
    const char* record;
  } commas[] = {
      {"01001;12,5;1;-0,5;", "01001, 1 , 12.5 , 0 ,-.5 "},
      {"01001;5;1;-7;", "01001, 1 , 5 , 0 ,-7 "},
      {"01001; 12,5 ;1 ;  -7;", "01001, 1 , 12.5 , 0 ,-7 "},
      {"01001;12.5;1;-7;", "-"},  // a point under --decimal-comma: the general reader's refusal
      {"01001;1,2,3;1;-7;", "-"},
      {"01001;;1;-7;", "-"},  // an empty cell, and nothing to fill it with
      {"01001;NA;1;-7;", "-"},
  };
  for (const auto& c : commas) EXPECT_EQ(plain(c.line, l), c.record) << c.line;

  l.missing.emplace();
  ASSERT_TRUE(read_missing_fill("-1", *l.missing));
  EXPECT_EQ(plain("01001;;1;NA;", l), "01001, 1 ,-1 , 0 ,-1 ");
  EXPECT_EQ(plain("01001;5; ;  ;", l), "01001, 0 , 5 , 0 ,-1 ");  // an empty flag is 0
  EXPECT_EQ(plain("01001;5;NA;-7;", l), "-");                    // NA is no flag
  ASSERT_TRUE(read_missing_fill("-1:9", *l.missing));
  // A missing value has the missing flag, whatever its flag column holds.
  EXPECT_EQ(plain("01001;nan;1;null;", l), "01001, 9 ,-1 , 9 ,-1 ");
  EXPECT_EQ(plain("01001;5;;NaN;", l), "01001, 9 , 5 , 9 ,-1 ");
  EXPECT_EQ(plain("01001;NULL;x;-7;", l), "-");  // the flag column still must hold a number
}

struct Collected : ImportTarget {
  std::vector<std::string> lines;
  void items(const ItemNameTable&) override {}
  void record(std::string_view code, std::string_view pairs, long) override {
    lines.push_back(std::string(code) + std::string(pairs));
  }
};

struct Outcome {
  std::vector<std::string> lines;
  CsvFault fault;
};

Outcome import(const std::string& csv, std::size_t piece, bool plain_rows, const ImportOptions& options = {}) {
  MemorySource source(csv, piece);
  Collected target;
  ImportRows rows(target, options);
  if (!plain_rows) rows.take_no_plain_rows();
  Outcome out;
  out.fault = read_csv(source, rows, options.separator);
  out.lines = std::move(target.lines);
  return out;
}

// `csv` gives the same records and the same fault with rows taken at once
// and without, whole or in pieces that cut its lines anywhere.
void expect_as_the_general_reader(const std::string& csv, const ImportOptions& options) {
  const Outcome general = import(csv, csv.size() + 1, false, options);
  for (std::size_t piece : {csv.size() + 1, std::size_t{1}, std::size_t{7}, std::size_t{4099}}) {
    const Outcome got = import(csv, piece, true, options);
    EXPECT_EQ(got.lines, general.lines) << piece << "\n" << csv.substr(0, 200);
    EXPECT_EQ(got.fault.set, general.fault.set);
    EXPECT_EQ(got.fault.line, general.fault.line);
    EXPECT_EQ(got.fault.column, general.fault.column);
    EXPECT_EQ(got.fault.what, general.fault.what);
  }
}

TEST(PlainRows, ImportGivesWhatTheGeneralReaderAloneGives) {
  std::string many = "\xEF\xBB\xBF" "code,A,A FLAG,B\r\n";
  for (int k = 0; k < 3000; ++k)
    many += std::to_string(100000 + k) + "," + std::to_string(k * 7 % 1000 - 300) + "." + std::to_string(k % 9) +
            "," + std::to_string(k % 2) + "," + std::to_string(k * 13) + (k % 3 ? "\r\n" : "\n");
  const std::string csvs[] = {
      many,
      many + "099999,1,1,1\n",                                      // codes not ascending
      many.substr(0, many.size() - 2),                              // a last line without its line end
      "code,A,B\n01001,1,2\n01001,3,4\n",                           // codes not unique
      "code,A,B\n01001,1,2\n01002,\"3\",4\n01003,5\n",              // a quoted field, too few fields
      "code,A,B\n01001,1,\"2\n\"\n01002,3,4\n",                     // a line end inside quotes
      "code,A,B\n01001,1,2\n\n01002,1e3,-0\n01003, 7 ,x\n",         // an empty line, an exponent, not a number
      "code,A,A FLAG\n01001,1,12345678\n01002,12345678901234567,1\n",  // numbers that round
      // The hint for codes that lost their zeros counts the longest code so far.
      "code,A\n000001,1\n01,1\n8007,1\n19000,1\n",
  };
  for (const std::string& csv : csvs) expect_as_the_general_reader(csv, {});
}

// The same with the options of other tools' CSVs.
TEST(PlainRows, ImportWithOptionsGivesWhatTheGeneralReaderAloneGives) {
  ImportOptions every;
  every.separator = 0;
  every.decimal_comma = true;
  every.code_column = "code";
  every.items = {"B", "A"};
  every.code_width = 5;
  every.missing = MissingFill{};
  ASSERT_TRUE(read_missing_fill("-1:9", *every.missing));
  std::string frame = ";code;A;A FLAG;B;;\n";
  for (int k = 0; k < 2000; ++k)
    frame += std::to_string(k) + ";" + std::to_string(1000 + k) + ";" + (k % 7 ? std::to_string(k * 3) + ",5" : "NA") +
             ";" + std::to_string(k % 3) + "; " + std::to_string(k - 900) + " ;;\r\n";
  ImportOptions no_fill = every;
  no_fill.missing.reset();
  const struct {
    std::string csv;
    ImportOptions options;
  } cases[] = {
      {frame, every},
      {frame, no_fill},                                                   // NA refused
      {frame + "x;999;1;1;1;;\n", every},                                 // codes not ascending
      {";code;A;A FLAG;B;;\n0;1;1.5;1;2;;\n", every},                      // a point
      {";code;A;A FLAG;B;;\n0;1;1;NA;2;;\n1;2;;;;;\n", every},             // NA as a flag; empty cells
      {";code;A;A FLAG;B;;\n0;12;1;1;2;;\n1;0012e0;1;1;2;;\n", every},     // a code written as a number
      {";code;A;A FLAG;B;;\n0;1;1;1;2;;x\n", every},                       // a cell beyond the header
      {";code;A;A FLAG;B;;\n;;;;;;\n0;1;\"1,5\";1;2;;\n", every},          // an empty row, quotes
  };
  for (const auto& c : cases) expect_as_the_general_reader(c.csv, c.options);
}

}  // namespace
}  // namespace datautil
