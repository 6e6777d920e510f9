/*
 * Appends sample texts to a row already begun and compares the whole row, covering each cause of
 * quoting and texts that stay bare.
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
  // A lone quote becomes four: the outer pair around the doubled inner one.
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
    std::string out = "x,";
    append_csv_field(out, c.text);
    EXPECT_EQ(out, std::string("x,") + c.field) << c.text;
  }
}

}  // namespace
}  // namespace datautil
