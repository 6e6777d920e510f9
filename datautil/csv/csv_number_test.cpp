/*
 * Checks the CSV form of numbers in both directions, and the shortcut from plain digits to the
 * standard number form. Values are compared as text, so a lost digit or a wrong exponent shows.
 * The shortcut is held against the longer way, reading the text and then writing its form, and
 * must agree wherever it gives a result.
 */
#include "datautil/csv/csv_number.h"

#include <gtest/gtest.h>

#include <string>

#include "datautil/numbers/number_form.h"

namespace datautil {
namespace {

// Takes its input through read_decimal(), which accepts the exponent letter D, so the writer is
// tested apart from read_csv_number().
std::string csv_of(const char* text, Precision precision = Precision::kDouble) {
  char out[kCsvNumberMax];
  // The length goes to the string with the pointer, so the text needs no terminating zero.
  return {out, write_csv_number(out, read_decimal(text, precision).value)};
}

TEST(CsvNumber, PlainBetweenTheTwentiethAndTheMinusSeventhPlaceExponentBeyond) {
  struct Case {
    const char* value;
    const char* csv;
  };
  // The place of the leading digit alone decides the notation: -1.25D-7 stays plain with nine
  // decimals, while 9.999999999999999D-8 takes an exponent. At the upper end 1D20 is written out
  // in 21 digits and 1D21 becomes 1E+21.
  const Case cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"2643226", "2643226"},
      {"6.8", "6.8"},
      {"-.25", "-0.25"},
      {".001", "0.001"},
      {"9999999999999999", "9999999999999999"},
      {"-1234567890.123456", "-1234567890.123456"},
      {"1D20", "100000000000000000000"},
      {"9.999999999999999D20", "999999999999999900000"},
      {"-1.5D20", "-150000000000000000000"},
      {"1D21", "1E+21"},
      {"1.5D+25", "1.5E+25"},
      {"-1.234D30", "-1.234E+30"},
      {"3.4028235D+38", "3.4028235E+38"},
      {"1D-7", "0.0000001"},
      {"-1.25D-7", "-0.000000125"},
      {"9.999999999999999D-8", "9.999999999999999E-08"},
      {"2.5D-08", "2.5E-08"},
      {"-1D-8", "-1E-08"},
      {"1D-99", "1E-99"},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_of(c.value), c.csv) << c.value;
}

TEST(CsvNumber, AFlagIsWrittenFromItsSevenDigits) {
  EXPECT_EQ(csv_of("1.000001", Precision::kSingle), "1.000001");
  EXPECT_EQ(csv_of("1.5E+25", Precision::kSingle), "1.5E+25");
}

TEST(CsvNumber, ReadsOnlyTheGrammarOfCsvNumbersRoundedToThePrecision) {
  // 1D5 is refused here although read_decimal() takes that letter; 12,5 and the texts with a blank
  // are refused whole, not read up to the odd character.
  for (const char* text : {"", "+", "-", ".", "-.", "1e", "1E+", "12,5", " 1", "1 ", "1D5", "1d5", "0x10", "1.2.3",
                           "e5", "1e5.5", "--1", "1-", "NaN", "inf"}) {
    ReadDecimal read;
    EXPECT_FALSE(read_csv_number(text, Precision::kDouble, read)) << '"' << text << '"';
  }
  struct Case {
    const char* text;
    Precision precision;
    const char* csv;
  };
  // The 17 sixes round to 16 digits at double precision, and 1.0000005 rounds up to 7 digits at
  // single. 1e-100 is too small to hold and reads as 0, not as an error.
  const Case cases[] = {
      {"+1", Precision::kDouble, "1"},
      {"1.", Precision::kDouble, "1"},
      {".5", Precision::kDouble, "0.5"},
      {"-0", Precision::kDouble, "0"},
      {"1e5", Precision::kDouble, "100000"},
      {"2.5E-08", Precision::kDouble, "2.5E-08"},
      {"0.66666666666666666", Precision::kDouble, "0.6666666666666667"},
      {"1.0000005", Precision::kSingle, "1.000001"},
      {"1e-100", Precision::kDouble, "0"},
  };
  for (const Case& c : cases) {
    ReadDecimal read;
    ASSERT_TRUE(read_csv_number(c.text, c.precision, read)) << c.text;
    char out[kCsvNumberMax];
    EXPECT_EQ(std::string(out, write_csv_number(out, read.value)), c.csv) << c.text;
  }
  // A number that is too large still fits the grammar, so the call returns true and the caller has
  // to look at `overflow`.
  ReadDecimal read;
  ASSERT_TRUE(read_csv_number("-3.5e38", Precision::kDouble, read));
  EXPECT_TRUE(read.overflow);
}

TEST(CsvNumber, APlainTextGivesTheFormThatReadingAndWritingGive) {
  struct Case {
    const char* text;
    Precision precision;
  };
  // Signs, a minus zero and extra zeros, as in 007.500, are where digits taken straight from the
  // text could differ from the form of the value.
  const Case cases[] = {
      {"23456", Precision::kDouble},     {"-5", Precision::kDouble},          {"+5", Precision::kDouble},
      {"0", Precision::kDouble},         {"-0.000", Precision::kDouble},      {"007.500", Precision::kDouble},
      {".0025", Precision::kDouble},     {"-0.25", Precision::kDouble},       {"1000", Precision::kSingle},
      {"9999999999999999", Precision::kDouble}, {"1234567.890123456", Precision::kDouble},
      {"0.000000000000001", Precision::kDouble}, {"1234567", Precision::kSingle}, {"1.000001", Precision::kSingle},
      // These need rounding or the exponent form: read and written instead.
      {"99999999999999995", Precision::kDouble}, {"12345678", Precision::kSingle}, {"1.0000005", Precision::kSingle},
      {"0.00000000000000001", Precision::kDouble}, {"100000000000000000", Precision::kDouble},
  };
  for (const Case& c : cases) {
    char plain[kNumberFormMax];
    const std::size_t size = plain_number_form(c.text, c.precision, plain);
    ReadDecimal read;
    ASSERT_TRUE(read_csv_number(c.text, c.precision, read)) << c.text;
    const NumberText form = number_form(read.value, c.precision);
    // A size of 0 leaves the text to read_csv_number(), so there is no form to compare.
    if (size != 0) {
      EXPECT_EQ(std::string(plain, size), form.view()) << c.text;
    }
  }
  // 1e5 is a valid CSV number but not a plain one, and 12345678 has one digit more than single
  // precision keeps.
  char out[kNumberFormMax];
  for (const char* text : {"", "-", ".", "1e5", "1,5", " 1", "12345678"})
    EXPECT_EQ(plain_number_form(text, Precision::kSingle, out), 0u) << text;
}

}  // namespace
}  // namespace datautil
