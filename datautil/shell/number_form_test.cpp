/*
 * Checks number text in both directions: singles, doubles and integers written in the standard
 * form, and text read back as double or single. Tables of literal cases pin the limits between
 * fixed and exponent form, the rounding of ties and the overflow flags. Singles are also swept
 * across their positive range, where two helpers reduce the expected and the shown number to the
 * same digits-and-exponent text, so that the layout plays no part in the comparison.
 */
#include "datautil/shell/number_form.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace datautil {
namespace {

struct SingleCase {
  float value;
  const char* text;
};

TEST(SingleForm, WritesSignDigitsAndTrailingBlank) {
  // The fixed form needs at most 7 digits before the point and 7 places after it. So .1234567
  // stays fixed, while .01234567 would take 8 places and turns to 1.234567E-02, although both have
  // 7 significant digits.
  const SingleCase cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {5.0f, " 5 "},
      {-3.0f, "-3 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {10000000.0f, " 1E+07 "},
      {1200000.0f, " 1200000 "},
      {0.05f, " .05 "},
      {0.0000001f, " .0000001 "},
      {0.00000001f, " 1E-08 "},
      {0.1234567f, " .1234567 "},
      {0.01234567f, " 1.234567E-02 "},
      {99.99f, " 99.99 "},
      {0.1f, " .1 "},
      {1234.56f, " 1234.56 "},
      {-1.5e-20f, "-1.5E-20 "},
      {3.4028235e38f, " 3.402823E+38 "},
      {1.4e-45f, " 1.401298E-45 "},
  };
  for (const auto& c : cases) EXPECT_EQ(single_form(c.value).view(), c.text) << c.value;
}

TEST(SingleForm, RoundsTheExactValueHalfUp) {
  const SingleCase cases[] = {
      {12345665.0f, " 1.234567E+07 "},  // a tie: half up, not to even
      {1234566.5f, " 1234567 "},         // a tie below the point
      {123456.75f, " 123456.8 "},
      {4194303.5f, " 4194304 "},
      {std::nextafter(2.0f, 0.0f), " 2 "},  // 1.99999988: the carry runs through
      {std::nextafter(1.0f, 0.0f), " .9999999 "},  // .99999994
      {9999999.0f, " 9999999 "},
      {99999992.0f, " 9.999999E+07 "},
  };
  for (const auto& c : cases) EXPECT_EQ(single_form(c.value).view(), c.text) << c.value;
}

// Reference: the exact expansion (120 places hold any float) cut after 7
// digits and rounded half up, compared digit for digit over a spread of floats.
std::string reference_single_digits(float value) {
  char text[200];
  // One digit, the point, 120 places and the exponent come to about 126 characters, well within
  // the buffer.
  auto r = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                         std::chars_format::scientific, 120);
  std::string digits;
  std::string exponent;
  for (const char* p = text; p != r.ptr; ++p) {
    if (*p == 'e') {
      exponent.assign(p + 1, static_cast<const char*>(r.ptr));
      break;
    }
    if (*p != '.') digits += *p;
  }
  int e = std::stoi(exponent);
  // The digits are exact, so the eighth alone decides: 5 or more means at least half a unit of the
  // seventh.
  bool up = digits[7] >= '5';
  digits.resize(7);
  if (up) {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    // The carry ran through seven nines: the digits become 1000000 and the exponent grows by one,
    // as when 9.9999996 rounds to 10.
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.resize(7);
      ++e;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits + "e" + std::to_string(e);
}

// The digits and exponent shown by a standard number form text.
std::string shown_digits(std::string_view text) {
  std::string digits;
  int e = 0;
  int point = -1;
  // Position 0 holds the sign. Only E or a blank ends the digits, so this suits single forms and
  // not the D of doubles.
  std::size_t i = 1;
  for (; i < text.size() && text[i] != 'E' && text[i] != ' '; ++i) {
    if (text[i] == '.')
      point = static_cast<int>(digits.size());
    else
      digits += text[i];
  }
  if (point < 0) point = static_cast<int>(digits.size());
  if (i < text.size() && text[i] == 'E') e = std::stoi(std::string(text.substr(i + 1)));
  std::size_t lead = 0;
  while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
  // Gives the power of ten of the first non-zero digit. For .05 the point is at 0 and one zero
  // leads, so 0 - 1 - 1 = -2; for 1200000 the point counts as 7, giving 6.
  e += point - static_cast<int>(lead) - 1;
  digits.erase(0, lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits + "e" + std::to_string(e);
}

TEST(SingleForm, MatchesExactHalfUpAcrossTheRange) {
  // Bit patterns from 1 up to, but not including, infinity are the positive finite floats in
  // rising order, subnormals first. The step samples about 270,000 of them.
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 7919) {
    float value = std::bit_cast<float>(bits);
    ASSERT_EQ(shown_digits(single_form(value).view()), reference_single_digits(value))
        << bits;
  }
}

struct DoubleCase {
  double value;
  const char* text;
};

TEST(DoubleForm, KeepsShortestDigitsUpTo16) {
  // 9999999999999999 has no double of its own and becomes 1e16, whose 17 digits before the point
  // are one too many for the fixed form.
  const DoubleCase cases[] = {
      {0.0, " 0 "},
      {-0.0, " 0 "},
      {99.99, " 99.99 "},
      {1234.56, " 1234.56 "},
      {1234567890.0, " 1234567890 "},
      {1234567890123456.0, " 1234567890123456 "},
      {1.234567890123457e16, " 1.234567890123457D+16 "},
      {12345678901234567.0, " 1.234567890123457D+16 "},
      {1e16, " 1D+16 "},
      {0.1 + 0.2, " .3 "},                        // .30000000000000004
      {1.0 / 3.0, " .3333333333333333 "},
      {1e-16, " .0000000000000001 "},
      {1e-17, " 1D-17 "},
      {1e300, " 1D+300 "},
      {-2.5, "-2.5 "},
      {1000.0000000000005, " 1000.000000000001 "},  // a tie at 16 digits: up
      {1.0000000000000075, " 1.000000000000008 "},
      {1.0000000000000002, " 1 "},
      {9999999999999999.0, " 1D+16 "},
  };
  for (const auto& c : cases) EXPECT_EQ(double_form(c.value).view(), c.text) << c.value;
}

TEST(IntegerForm, SignDigitsBlank) {
  EXPECT_EQ(integer_form(53).view(), " 53 ");
  EXPECT_EQ(integer_form(0).view(), " 0 ");
  EXPECT_EQ(integer_form(-7).view(), "-7 ");
  // The smallest 64-bit long is written as a subtraction because its magnitude does not fit the
  // type; the same limit rules out a plain negation inside the function.
  EXPECT_EQ(integer_form(-9223372036854775807L - 1).view(), "-9223372036854775808 ");
}

struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseDouble, ReadsDecimalNumbers) {
  const ParseCase cases[] = {
      {"1234.56", 1234.56}, {"-.5e+1", -5.0}, {"1.5D3", 1500.0},    {"1.5d-3", 0.0015},
      {"2E2", 200.0},       {"+5", 5.0},      {"  7", 7.0},         {"", 0.0},
      {"abc", 0.0},         {"12abc", 12.0},  {"1e", 1.0},          {"1E+", 1.0},
      {"1.2.3", 1.2},       {"-", 0.0},       {".", 0.0},           {"00012", 12.0},
      {"0.000", 0.0},       {"1e-400", 0.0},  {"12 3", 12.0},       {"5,6", 5.0},
      {"99.99", 99.99},     {"1d+38", 1e38},  {"0.30000000000000004", 0.30000000000000004},
  };
  for (const auto& c : cases) {
    ParsedNumber n = parse_double(c.text);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_FALSE(n.overflow) << c.text;
  }
}

TEST(ParseDouble, PrintsBackAsWritten) {
  // These texts have at most 16 significant digits, so the written form loses nothing. A double
  // that needs 17, such as 0.1 + 0.2, would not come back the same.
  for (const char* text : {"1234.56", "99.99", "0.1", "123456789.0123456", "-7.25"}) {
    std::string shown(double_form(parse_double(text).value).view());
    EXPECT_EQ(parse_double(shown).value, parse_double(text).value) << text;
  }
  EXPECT_EQ(double_form(parse_double("1234.56").value).view(), " 1234.56 ");
}

TEST(ParseDouble, RoundsCorrectlyBeyondManyDigits) {
  // 2^53 + 1 lies halfway between two doubles: to even, unless any later digit
  // is non-zero, however far out.
  EXPECT_EQ(parse_double("9007199254740993").value, 9007199254740992.0);
  // The final 1 lies past the 780 digits the scanner keeps, so it reaches the rounding only
  // through the sticky digit.
  std::string far = "9007199254740993." + std::string(900, '0') + "1";
  EXPECT_EQ(parse_double(far).value, 9007199254740994.0);
  // Leading zeros are not kept but each one after the point lowers the exponent: 502 places
  // against e502 leave 15.
  std::string zeros = "0." + std::string(500, '0') + "15e502";
  EXPECT_EQ(parse_double(zeros).value, 15.0);
  std::string wide = "1" + std::string(400, '0');
  EXPECT_TRUE(parse_double(wide).overflow);
}

TEST(ParseDouble, FlagsOverflowBeyondSingleRange) {
  // 1e39 fits a double easily; the flag comes from the comparison with the largest single.
  EXPECT_TRUE(parse_double("1e39").overflow);
  EXPECT_TRUE(parse_double("-1D39").overflow);
  EXPECT_TRUE(parse_double("1e99999999999").overflow);
  EXPECT_FALSE(parse_double("3.4e38").overflow);
  EXPECT_FALSE(parse_double("1e-99999999999").overflow);
}

TEST(ParseSingle, RoundsToSingleAndFlagsOverflow) {
  EXPECT_EQ(parse_single("0.1").value, 0.1f);
  // 16777217 is 2^24 + 1, halfway between two singles, and goes to the even one.
  EXPECT_EQ(parse_single("16777217").value, 16777216.0f);
  EXPECT_EQ(parse_single("-2.5E1").value, -25.0f);
  EXPECT_EQ(parse_single("1D2").value, 100.0f);
  EXPECT_FALSE(parse_single("3.4e38").overflow);
  EXPECT_TRUE(parse_single("3.5e38").overflow);
  EXPECT_TRUE(parse_single("-1e39").overflow);
  EXPECT_FALSE(parse_single("1e-50").overflow);
  EXPECT_EQ(parse_single("1e-50").value, 0.0f);
}

}  // namespace
}  // namespace datautil
