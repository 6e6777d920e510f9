/*
 * Checks the number forms by sending text through read_decimal and number_form, comparing the
 * result with the expected text, blanks included. The helper `form` also feeds what was written to
 * form_value and expects the decimal it started from, so the table tests that use it check both
 * directions. Other tests look at the overflow flag alone, sweep digit counts and exponents with
 * generated numbers, and check integer_form by itself.
 */
#include "datautil/numbers/number_form.h"

#include <gtest/gtest.h>

#include <string>

namespace datautil {
namespace {

// `text` read at `precision` and written back in the standard number form;
// the form read back as a decimal is the number read.
std::string form(const std::string& text, Precision precision) {
  const Decimal number = read_decimal(text, precision).value;
  // Copied into a string because the view points into a NumberText that is gone at the end of this
  // statement.
  const std::string written(number_form(number, precision).view());
  // Holds only if reading has already rounded to the precision: 12345678 at 7 digits is written
  // 1.234568E+07, which spells 12345680, so `number` must be that too. EXPECT is used since
  // gtest's ASSERT macros cannot return from a function with a result.
  EXPECT_EQ(form_value(written), number) << text;
  return written;
}

struct FormCase {
  const char* text;
  const char* flag;   // read and written at 7 digits; nullptr: not checked
  const char* value;  // at 16 digits
};

// The rows sit on both sides of the switch to the exponent form, taken when more than 7 or 16
// digits would stand before or after the point. 0.01234567 has 7 significant digits but needs 8
// places after the point, so it gets an exponent in single and stays fixed in double.
TEST(NumberForm, ReadAndWrittenAtBothPrecisions) {
  const FormCase cases[] = {
      {"0", " 0 ", " 0 "},
      {"-0", " 0 ", " 0 "},  // negative zero is zero
      {"-0.00001E-200", " 0 ", " 0 "},
      {"5", " 5 ", " 5 "},
      {"-3", "-3 ", "-3 "},
      {"0.5", " .5 ", " .5 "},
      {"-0.25", "-.25 ", "-.25 "},
      {"1234567", " 1234567 ", " 1234567 "},
      {"12345678", " 1.234568E+07 ", " 12345678 "},
      {"10000000", " 1E+07 ", " 10000000 "},
      {"1200000", " 1200000 ", " 1200000 "},
      {"0.05", " .05 ", " .05 "},
      {"0.0000001", " .0000001 ", " .0000001 "},
      {"0.00000001", " 1E-08 ", " .00000001 "},
      {"0.01234567", " 1.234567E-02 ", " .01234567 "},
      {"99.99", " 99.99 ", " 99.99 "},
      {"1234.56", " 1234.56 ", " 1234.56 "},
      {"1234567890", " 1.234568E+09 ", " 1234567890 "},
      {"1234567890123456", " 1.234568E+15 ", " 1234567890123456 "},
      {"12345678901234567", " 1.234568E+16 ", " 1.234567890123457D+16 "},
      {"1E16", " 1E+16 ", " 1D+16 "},
      {"1E-16", " 1E-16 ", " .0000000000000001 "},
      {"1E-17", " 1E-17 ", " 1D-17 "},
      {"-1.5E-20", "-1.5E-20 ", "-1.5D-20 "},
      {"3.4028235E38", " 3.402824E+38 ", " 3.4028235D+38 "},
      // The text's own digits, rounded half up (no binary on the way).
      {"1.0000005", " 1.000001 ", nullptr},
      {"0.99999995", " 1 ", nullptr},
      {"99999995", " 1E+08 ", nullptr},
      {"1E-38", " 1E-38 ", nullptr},
      {"3E-39", " 3E-39 ", nullptr},
      {"9999999999999999", nullptr, " 9999999999999999 "},
      {".66666666666666666", nullptr, " .6666666666666667 "},
      {"1.0000000000000005", nullptr, " 1.000000000000001 "},
      {"9999999.5", " 1E+07 ", " 9999999.5 "},
      {"999999999999999.95", " 1E+15 ", " 1000000000000000 "},
      {"12345665", " 1.234567E+07 ", " 12345665 "},  // a tie: up, not to even
      {"1.99999994", " 2 ", " 1.99999994 "},
      {"1.23456749999", " 1.234567 ", " 1.23456749999 "},
      {"0.30000000000000004", " .3 ", " .3 "},
  };
  for (const auto& c : cases) {
    if (c.flag) {
      EXPECT_EQ(form(c.text, Precision::kSingle), c.flag) << c.text;
    }
    if (c.value) {
      EXPECT_EQ(form(c.text, Precision::kDouble), c.value) << c.text;
    }
  }
}

// The longest start of the text that makes a number counts and the rest is ignored; with no digits
// in it the result is zero. An exponent letter without digits changes nothing.
TEST(NumberForm, ReadsTheFieldGrammar) {
  const std::pair<const char*, const char*> cases[] = {
      {"-.5e+1", "-5 "}, {"1.5D3", " 1500 "}, {"1.5d-3", " .0015 "}, {"2E2", " 200 "},
      {"+5", " 5 "},     {"\t7", " 7 "},      {"", " 0 "},          {"abc", " 0 "},
      {"12abc", " 12 "}, {"1e", " 1 "},       {"1E+", " 1 "},       {"1.2.3", " 1.2 "},
      {"-", " 0 "},      {".", " 0 "},        {"00012", " 12 "},    {"0.000", " 0 "},
      {"12 3", " 12 "},  {"5,6", " 5 "},      {"1-2", " 1 "},       {"E5", " 0 "},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(form(text, Precision::kDouble), shown) << text;
  // Many digits: only the first ones decide, however far the text runs.
  EXPECT_EQ(form("0." + std::string(200, '0') + "15e202", Precision::kDouble), " 15 ");
  // The final 1 is the 35th digit, far past the 16 kept, and 31 digits before the point force the
  // exponent form.
  EXPECT_EQ(form("1" + std::string(30, '0') + ".0001", Precision::kDouble), " 1D+30 ");
  // Rounding must happen in one step: the eighth digit is 4, so the value goes down to 1. Rounding
  // to 8 digits first would give 1.0000005 and then 1.000001.
  EXPECT_EQ(form("1.00000049" + std::string(100, '9'), Precision::kSingle), " 1 ");
}

// The limit applies to the exact text before rounding, so a tiny excess in a far digit overflows,
// while 3.4028235E38 passes although its 7-digit form is larger. Exponents too big for 32 bits
// must still be judged correctly, and a tiny number is no overflow.
TEST(NumberForm, OverflowAboveTheLimitAtEitherPrecision) {
  const std::pair<const char*, bool> cases[] = {
      {"3.4028235E38", false},   {"-3.4028235D+38", false},
      {"340282350000000000000000000000000000000", false},
      {"3.40282350000000000000001E38", true},
      {"3.4028236E38", true},    {"-3.4028236E38", true},
      {"1E39", true},            {"1e99999999999", true},
      {"340282350000000000000000000000000000000.5", true},
      {"1E-99999999999", false}, {"9.9999999E38", true},
  };
  for (auto [text, overflow] : cases) {
    EXPECT_EQ(read_decimal(text, Precision::kSingle).overflow, overflow) << text;
    EXPECT_EQ(read_decimal(text, Precision::kDouble).overflow, overflow) << text;
  }
}

// Rounding comes before the comparison with 1E-99, so the same text can survive at one precision
// and vanish at the other.
TEST(NumberForm, WhatRoundsBelowOneE99IsZero) {
  const FormCase cases[] = {
      {"1E-99", " 1E-99 ", " 1D-99 "},
      {"-1E-99", "-1E-99 ", "-1D-99 "},
      {"9.9999999E-100", " 1E-99 ", " 0 "},  // the carry at 7 digits lifts it
      {"9.99999999999999999E-100", " 1E-99 ", " 1D-99 "},
      {"9.9999994E-100", " 0 ", " 0 "},
      {"1E-100", " 0 ", " 0 "},
      {"-5E-120", " 0 ", " 0 "},
  };
  // Neither column is tested for null here, so a new row must fill both.
  for (const auto& c : cases) {
    EXPECT_EQ(form(c.text, Precision::kSingle), c.flag) << c.text;
    EXPECT_EQ(form(c.text, Precision::kDouble), c.value) << c.text;
  }
}

// Every digit count and every exponent comes back exactly: the text written
// and read again is the same decimal, digit for digit.
TEST(NumberForm, EveryLengthAndExponentComesBackExactly) {
  for (Precision precision : {Precision::kSingle, Precision::kDouble}) {
    const int digits = digit_count(precision);
    for (int length = 1; length <= digits; ++length) {
      // From the smallest exponent not read as zero up to that of the largest number.
      for (int exponent = -99; exponent <= 38; ++exponent) {
        std::string mantissa;
        // Digits run from 1 to 9 without a zero, so no trailing zero is lost and the digit count
        // stays `length`. Adding 99 keeps the remainder from going negative: exponent -99 and
        // length 3 give 186.
        for (int i = 0; i < length; ++i) mantissa += static_cast<char>('1' + (i * 7 + exponent + 99) % 9);
        // With a leading 1 the number stays below 3.4028235E38 whatever digits follow.
        if (exponent == 38) mantissa[0] = '1';
        // A length of 1 leaves nothing after the point, as in "1.E-99", which must be read too.
        std::string text = mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + std::to_string(exponent);
        ReadDecimal read = read_decimal(text, precision);
        ASSERT_FALSE(read.overflow) << text;
        // Compares the reader's digits with the source before anything is written, so a reading
        // error is not taken for a writing one.
        DecimalDigits shown = digits_of(read.value);
        ASSERT_EQ(std::string(shown.d, static_cast<std::size_t>(shown.count)), mantissa) << text;
        ASSERT_EQ(shown.exponent, exponent) << text;
        const std::string written(number_form(read.value, precision).view());
        // The written text must suit the general reader as well as form_value, sign position,
        // trailing blank and either exponent letter included.
        ReadDecimal again = read_decimal(written, precision);
        ASSERT_EQ(again.value, read.value) << text << " written as " << written;
        ASSERT_EQ(form_value(written), read.value) << text << " written as " << written;
      }
    }
  }
}

TEST(IntegerForm, SignDigitsBlank) {
  EXPECT_EQ(integer_form(53).view(), " 53 ");
  EXPECT_EQ(integer_form(0).view(), " 0 ");
  EXPECT_EQ(integer_form(-7).view(), "-7 ");
  // The smallest 64-bit value has no positive counterpart in a long, so integer_form takes its
  // magnitude in unsigned arithmetic. It is spelled as a subtraction because 9223372036854775808
  // does not fit a long literal.
  EXPECT_EQ(integer_form(-9223372036854775807L - 1).view(), "-9223372036854775808 ");
}

}  // namespace
}  // namespace datautil
