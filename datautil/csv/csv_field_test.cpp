/*
 * Checks the exact bytes of written fields and the way back for marked text, with tables of cases
 * that name the text of a failing row.
 */
#include "datautil/csv/csv_field.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

TEST(CsvField, QuotesCommasQuotesLineEndsAndOuterBlanksOnly) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {"TOTAL POPULATION", "TOTAL POPULATION"},
      {"", ""},
      {"PER CENT 65+", "PER CENT 65+"},
      {"AGE 5-17, MALE", "\"AGE 5-17, MALE\""},
      {"SO-CALLED \"URBAN\"", "\"SO-CALLED \"\"URBAN\"\"\""},
      {"\"", "\"\"\"\""},
      {" INDENTED", "\" INDENTED\""},
      {"TRAILING ", "\"TRAILING \""},
      {"TWO\nLINES", "\"TWO\nLINES\""},
      {"CR\rHERE", "\"CR\rHERE\""},
  };
  for (const Case& c : cases) {
    // The bytes already in `out` show that the field is appended and does not replace them.
    std::string out = "x,";
    append_csv_field(out, c.text);
    EXPECT_EQ(out, std::string("x,") + c.field) << c.text;
  }
}

TEST(CsvField, TextASpreadsheetWouldRunGetsOneMoreSingleQuoteAndLosesItOnTheWayBack) {
  struct Case {
    std::string text;
    std::string field;  // as written
    std::string read;   // the field's text as the CSV reader hands it over
  };
  // `field` and `read` differ only where the field is quoted. A leading tab is marked but not
  // quoted, a leading CR is both. The blank before "=" in " =X" prevents the mark. 'PLAIN keeps
  // its own quote both ways, as no formula character follows it.
  const Case cases[] = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"", "'=HYPERLINK(\"x\")"},
      {"=cmd|x", "'=cmd|x", "'=cmd|x"},
      {"+A1", "'+A1", "'+A1"},
      {"-17", "'-17", "'-17"},
      {"@SUM(1)", "'@SUM(1)", "'@SUM(1)"},
      {"\tTAB", "'\tTAB", "'\tTAB"},
      {"\rCR", "\"'\rCR\"", "'\rCR"},
      {"'=1+1", "''=1+1", "''=1+1"},
      {"'''@X", "''''@X", "''''@X"},
      {"'PLAIN", "'PLAIN", "'PLAIN"},
      {"''", "''", "''"},
      {"A=B", "A=B", "A=B"},
      {" =X", "\" =X\"", " =X"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string out;
    append_csv_text(out, c.text);
    EXPECT_EQ(out, c.field) << c.text;
    EXPECT_EQ(csv_text(c.read), c.text) << c.text;
  }
}

}  // namespace
}  // namespace datautil
