/*
 * Checks whole_column() against digit_field(), which acts as the reference: a value text is read
 * at a precision, written as a standard form, then laid out both ways. One test takes chosen
 * values through widths 1 to 16, the other random values at two widths. Both end in the same
 * helper, which compares text and length and looks for writes past the promised room.
 */
#include "datautil/numbers/whole_columns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "datautil/numbers/formatted_field.h"
#include "datautil/numbers/number_form.h"

namespace datautil {
namespace {

void expect_as_digit_field(const std::string& form, int width, const std::string& held);

// whole_column() of `form` in `width` against digit_field() of its value:
// the same text, or 0 only where digit_field() writes an exponent or the
// form is one.
void expect_as_digit_field(const std::string& form, int width) {
  // The form alone, and with bytes after it that may be read.
  for (const std::string& held : {form, form + ",12345678"}) expect_as_digit_field(form, width, held);
}
void expect_as_digit_field(const std::string& form, int width, const std::string& held) {
  // Eight bytes more than whole_column() may write, filled with a marker so that a store past its
  // room shows.
  char out[kWholeColumnRoom + 8];
  std::memset(out, '#', sizeof out);
  // The view covers the form alone, while the last argument counts the suffix too. With the suffix
  // at least 9 bytes are held, so widths from 9 up try the 8-byte load; a short form alone takes
  // the byte loop.
  const std::size_t size = whole_column(out, std::string_view(held).substr(0, form.size()), width, held.size());
  const std::string expected(digit_field(form_value(form), width).view());
  if (size == 0) {
    const bool exponent_form = form.find_first_of("ED") != std::string::npos;
    EXPECT_TRUE(exponent_form || expected.find('E') != std::string::npos) << "[" << form << "] in " << width;
    return;
  }
  EXPECT_EQ(std::string(out, size), expected) << "[" << form << "] in " << width;
  EXPECT_EQ(std::string(out + kWholeColumnRoom, 8), "########") << "[" << form << "] in " << width;
}

TEST(WholeColumn, IsTheDigitFieldOfTheFormsValue) {
  // Carries matter most here: 999.5 becomes 1000, which fills width 4 but gives "%1000" in width
  // 3.
  const char* values[] = {"0",      "7",         "-7",   "2.5",   "-2.5",  ".4999999", ".5",    "-.25",
                          "-.5",    "9.5",       "99.5", "999.5", "-9.5",  "1234",     "123.45", "1234.4999",
                          "99",     "123",       "-12",  "123456", "-12345", "1234567", "-1234567", ".05",
                          "12E2",   "1.5E10",    "1E38", "-1E-20", "9999999999999999", "999999999999999.5",
                          ".0000001", "-.0000001", "1234567.5", "3.4028235E38"};
  for (const char* value : values) {
    for (Precision precision : {Precision::kSingle, Precision::kDouble}) {
      const std::string form(number_form(read_decimal(value, precision).value, precision).view());
      for (int width = 1; width <= 16; ++width) expect_as_digit_field(form, width);
    }
  }
}

TEST(WholeColumn, AgreesWithTheDigitFieldOnRandomValues) {
  // The fixed seed repeats the same values on each run.
  std::mt19937 random(29);
  for (int k = 0; k < 20000; ++k) {
    std::string value = random() % 3 == 0 ? "-" : "";
    // No digits at all is possible, leaving an empty text or a lone "-", which reads as zero.
    const int whole = static_cast<int>(random() % 18);
    for (int i = 0; i < whole; ++i) value += static_cast<char>('0' + random() % 10);
    if (random() % 2 == 0) {
      value += '.';
      const int fraction = 1 + static_cast<int>(random() % 17);
      for (int i = 0; i < fraction; ++i) value += static_cast<char>(random() % 4 == 0 ? '9' : '0' + random() % 10);
    }
    if (random() % 8 == 0) value += "E" + std::to_string(static_cast<int>(random() % 60) - 30);
    const Precision precision = random() % 2 == 0 ? Precision::kSingle : Precision::kDouble;
    const std::string form(number_form(read_decimal(value, precision).value, precision).view());
    expect_as_digit_field(form, 2);
    expect_as_digit_field(form, 10);
  }
}

}  // namespace
}  // namespace datautil
