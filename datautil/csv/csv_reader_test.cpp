/*
 * Feeds CSV text held in memory to read_csv() and sniff_separator() and compares what comes out
 * with strings that spell out each field's text and line and each row's line and field count. Rows
 * gathers a row's fields in `current` and moves them to `rows` at the row's end, so whatever is
 * left in `current` belongs to a row that did not end. The two helpers expect a reading without a
 * fault; the tests of faults and exceptions call read_csv() themselves.
 */
#include "datautil/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "datautil/csv/memory_bytes.h"

namespace datautil {
namespace {

// Every row as its fields, each field "text@line", and the row's line.
struct Rows : CsvRowHandler {
  std::vector<std::string> rows;
  std::string current;
  // Columns count from 1, so 0 refuses none.
  int stop_at_column = 0;  // refuses this column of any row
  bool field(std::string_view text, int column, long line, CsvFault& fault) override {
    if (column == stop_at_column) return refuse(fault, line, column, "refused");
    // Even an empty field leaves "@" and its line in `current`, so the bar is missing before a
    // row's first field only.
    current += (current.empty() ? "" : "|") + std::string(text) + "@" + std::to_string(line);
    return true;
  }
  bool row_end(int columns, long line, CsvFault&) override {
    rows.push_back(std::to_string(line) + ":" + std::to_string(columns) + ":" + current);
    current.clear();
    return true;
  }
};

std::vector<std::string> rows_of(const std::string& csv, std::size_t piece = 1 << 20) {
  MemorySource source(csv, piece);
  Rows rows;
  const CsvFault fault = read_csv(source, rows);
  EXPECT_FALSE(fault.set) << fault.what;
  return rows.rows;
}

std::vector<std::string> rows_of_separated(const std::string& csv, char separator) {
  MemorySource source(csv, 1 << 20);
  Rows rows;
  const CsvFault fault = read_csv(source, rows, separator);
  EXPECT_FALSE(fault.set) << fault.what;
  return rows.rows;
}

TEST(CsvReader, EveryAcceptedShapeGivesTheSameRows) {
  const std::vector<std::string> expected = {"1:3:code@1|A, B@1|C \"D\"@1", "2:3:01001@2| 5 @2|-6@2"};
  for (const std::string csv : {
           "code,\"A, B\",\"C \"\"D\"\"\"\n01001, 5 ,-6\n",
           "code,\"A, B\",\"C \"\"D\"\"\"\r\n01001, 5 ,-6\r\n",
           "code,\"A, B\",\"C \"\"D\"\"\"\n01001, 5 ,-6",
           "\xEF\xBB\xBF" "code,\"A, B\",\"C \"\"D\"\"\"\r\n01001, 5 ,-6",
           "\"code\",\"A, B\",\"C \"\"D\"\"\"\n\"01001\",\" 5 \",\"-6\"\n",
       }) {
    EXPECT_EQ(rows_of(csv), expected) << csv;
    // Reading single bytes splits the byte order mark, a doubled quote and CR LF between two
    // reads.
    EXPECT_EQ(rows_of(csv, 1), expected) << "byte by byte: " << csv;
  }
}

TEST(CsvReader, FieldsAndRowsKnowTheLineTheyStartOn) {
  EXPECT_EQ(rows_of("a,\"two\r\nlines\",b\n\n\nc,d\n"),
            (std::vector<std::string>{"1:3:a@1|two\r\nlines@1|b@2", "5:2:c@5|d@5"}));
  EXPECT_EQ(rows_of("\"x\ny\",z\nlast"), (std::vector<std::string>{"1:2:x\ny@1|z@2", "3:1:last@3"}));
  EXPECT_TRUE(rows_of("").empty());
  EXPECT_TRUE(rows_of("\xEF\xBB\xBF").empty());
}

TEST(CsvReader, FaultsNameTheirLineAndColumn) {
  struct Case {
    std::string csv;
    long line;
    int column;
    std::string what;
  };
  const std::string long_field(kCsvFieldMax + 1, '9');
  const Case cases[] = {
      {"a,b\nc,d\"e,f\n", 2, 2, "quote out of place"},
      {"a,b\n\"c\"d\n", 2, 1, "quote out of place"},
      {"a,b\nc,\"d\ne,f\n", 2, 2, "quoted field not closed"},
      {"a\n" + long_field + "\n", 2, 1, "field longer than 4096 bytes"},
      {"a,b,c,d\n", 1, 3, "refused"},
  };
  for (const Case& c : cases) {
    MemorySource source(c.csv);
    Rows rows;
    // The faults of the other cases lie in column 1 or 2, so this refusal comes into play in the
    // last case alone.
    rows.stop_at_column = 3;
    const CsvFault fault = read_csv(source, rows);
    SCOPED_TRACE(c.csv.substr(0, 20));
    EXPECT_TRUE(fault.set);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.column, c.column);
    EXPECT_EQ(fault.what, c.what);
  }
}

TEST(CsvReader, AnExceptionOfTheHandlerReachesTheCaller) {
  struct Throwing : Rows {
    bool row_end(int, long, CsvFault&) override { throw std::runtime_error("write failed"); }
  };
  MemorySource source("a,b\nc,d\n");
  Throwing rows;
  EXPECT_THROW(read_csv(source, rows), std::runtime_error);
  // This row_end() does not clear `current`, so fields of the second row would show here had the
  // reading gone on.
  EXPECT_EQ(rows.current, "a@1|b@1");
}

TEST(CsvReader, AFailedReadIsAFault) {
  MemorySource source("a,b\n");
  source.fail_at_end = EIO;
  Rows rows;
  const CsvFault fault = read_csv(source, rows);
  EXPECT_TRUE(fault.set);
  // A failed read belongs to no line of the text.
  EXPECT_EQ(fault.line, 0);
  EXPECT_EQ(fault.what, "cannot read: Input/output error");
}

TEST(CsvReader, TheLeftmostSeparatorOutsideQuotesInTheFirstRowDecides) {
  struct Case {
    const char* head;
    char separator;
  };
  // Position decides, not frequency, and a separator in the second row does not count:
  // "code\n01001;5,6\n" gives the comma.
  const Case cases[] = {
      {"code,A;B\tC\n", ','},
      {"code;A,B\n", ';'},
      {"code\tA,B;C\n", '\t'},
      {"\"co,de\";A\n", ';'},
      {"\"a\"\"b,\"\tA\n", '\t'},
      {"code\n01001;5,6\n", ','},
      {"code\r\nx;y\r\n", ','},
      {"", ','},
  };
  for (const Case& c : cases) EXPECT_EQ(sniff_separator(c.head), c.separator) << c.head;
  // The rows read with the separator found, and with one given.
  EXPECT_EQ(rows_of_separated("a;\"b;c\"\n1;2\n", 0), (std::vector<std::string>{"1:2:a@1|b;c@1", "2:2:1@2|2@2"}));
  // A given separator is not sniffed: the semicolon further left stays part of the field.
  EXPECT_EQ(rows_of_separated("a;b\tc\n", '\t'), (std::vector<std::string>{"1:2:a;b@1|c@1"}));
}

}  // namespace
}  // namespace datautil
