#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "datautil/files/text_files_fixture.h"
#include "datautil/files/text_reader.h"

namespace datautil {
namespace {

using namespace std::string_literals;

TEST_F(Files, NumericFields) {
  // Line ends before a number are skipped; text after the number is ignored;
  // an empty field is 0; bare LF line ends work like CR LF.
  open("1,\r\n\r\n 2\r\n1.5E3,2d-2 , -.5,12AB,,\n7\n\n8");
  const char* expected[] = {"1", "2", "1500", ".02", "-.5", "12", "0", "7", "8"};
  for (const char* e : expected) EXPECT_EQ(value(), e);
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, NumbersReadAtTheirOwnPrecision) {
  open("1234.56 , .1 , 1.0000005,1.0000000000000005\r\n");
  EXPECT_EQ(value(), "1234.56");
  EXPECT_EQ(flag(), ".1");
  EXPECT_EQ(flag(), "1.000001");
  EXPECT_EQ(value(), "1.000000000000001");
}

TEST_F(Files, NulBytesAreIgnored) {
  open("A\0B,1\0 2\r\n\0"s);
  files.read_text_field(1, text);
  EXPECT_EQ(text, "AB");
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(flag(), "2");
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, ANumberAcrossBufferRefillsAndNulBytesReadsWhole) {
  // The read buffer holds 64 KiB: the second field straddles its end.
  open(std::string(65530, ' ') + "1,12345.678901234\0" "5 ,9\r\n"s);
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(value(), "12345.6789012345");
  EXPECT_EQ(flag(), "9");
}

TEST_F(Files, EveryNumericFieldReadsTheSameInTheBufferAndAcrossANulByte) {
  // The first copy of each field lies whole in the buffer; a NUL byte inside
  // the second stops the scan of its digits, which goes on after it.
  const char* fields[] = {" 0 ",  " 7 ",   "-3",     "+5",       " 12345.678 ", "-.5",   ".000123",
                          "0.0",  "00012", "1E5",    "1.5d-3",   "12AB",         "",      "99999995",
                          "1.0000005", "9999999999999999", ".66666666666666666",
                          "123456789012345678901", "0.000000000000000000000000012345678901234567"};
  std::string data;
  for (const char* f : fields) {
    std::string split(f);
    split.insert(split.size() / 2, 1, '\0');
    data += std::string(f) + "," + f + "," + split + "," + split + ",";
  }
  open(data + "\r\n");
  for (const char* f : fields) {
    const std::string whole_flag = flag();
    const std::string whole_value = value();
    EXPECT_EQ(flag(), whole_flag) << f;
    EXPECT_EQ(value(), whole_value) << f;
    EXPECT_EQ(whole_flag, shown(read_decimal(f, Precision::kSingle).value, Precision::kSingle)) << f;
    EXPECT_EQ(whole_value, shown(read_decimal(f, Precision::kDouble).value, Precision::kDouble)) << f;
  }
}

// `data` as file 1 and, with a NUL byte after every comma, as file 2. The
// readers ignore NUL bytes, but no line that holds one is copied at once:
// file 2 is read field by field.
void open_twice(FakeDisk& disk, TextFiles& files, const std::string& data) {
  std::string split;
  for (char c : data) {
    split += c;
    if (c == ',') split += '\0';
  }
  disk.put("IN.TXT", data);
  disk.put("SPLIT.TXT", split);
  ASSERT_TRUE(files.open_read(1, "IN.TXT"));
  ASSERT_TRUE(files.open_read(2, "SPLIT.TXT"));
}

// The next record of files 1 and 2 (open_twice), its code and its numeric
// fields (flags and values in turn, one for each of `texts`), then
// `extra` more fields as text: the same codes, the same forms at the same
// starts, each form the standard number form of what read_decimal makes of
// its text, the same extra texts. File 1 is asked only for the starts
// `wanted` holds (starts[0] and starts[k + 1] for bit k).
void expect_forms_agree(TextFiles& files, const std::vector<std::string>& texts, int extra, const std::string& where,
                        std::uint64_t wanted = kAllStarts) {
  auto same_text_fields = [&] {
    std::string first;
    std::string second;
    files.read_text_field(1, first);
    files.read_text_field(2, second);
    EXPECT_EQ(first, second) << where;
  };
  same_text_fields();
  const std::size_t fields = texts.size();
  std::vector<Precision> precisions;
  for (std::size_t j = 0; j < fields; ++j) precisions.push_back(j % 2 == 0 ? Precision::kSingle : Precision::kDouble);
  std::vector<char> out[2];
  std::vector<std::uint16_t> starts[2];
  for (int file = 0; file < 2; ++file) {
    out[file].resize(fields * kNumberFieldMax);
    starts[file].resize(fields + 1);
    ASSERT_EQ(files.read_number_forms(file + 1, precisions, out[file], starts[file], file == 0 ? wanted : kAllStarts),
              fields)
        << where;
  }
  for (std::size_t k = 0; k <= fields; ++k) {
    if (k == 0 || k > 64 || (wanted >> (k - 1)) & 1) {
      EXPECT_EQ(starts[0][k], starts[1][k]) << where << " start " << k;
    }
  }
  const std::string forms(out[0].data(), starts[1][fields]);
  EXPECT_EQ(forms, std::string(out[1].data(), starts[1][fields])) << where;
  std::string expected;
  for (std::size_t j = 0; j < fields; ++j)
    expected += "," + std::string(number_form(read_decimal(texts[j], precisions[j]).value, precisions[j]).view());
  EXPECT_EQ(forms, expected) << where;
  for (int k = 0; k < extra; ++k) same_text_fields();
}

// Each check of a line at once, and none: one that this processor does not
// run is skipped under its name.
class EveryLineCheck : public Files, public ::testing::WithParamInterface<LineCheck> {
 protected:
  void SetUp() override {
    if (!line_check_runs_here(GetParam()))
      GTEST_SKIP() << "the line check " << line_check_name(GetParam()) << " does not run on this processor";
  }
};

INSTANTIATE_TEST_SUITE_P(Files, EveryLineCheck, ::testing::ValuesIn(kLineChecks),
                         [](const ::testing::TestParamInfo<LineCheck>& info) { return line_check_name(info.param); });

// open_twice() with file 1 read with `check`.
void open_twice(FakeDisk& disk, TextFiles& files, const std::string& data, LineCheck check) {
  files.close_all();
  open_twice(disk, files, data);
  files.use_line_check(1, check);
}

TEST_P(EveryLineCheck, NumberFormsAreTheSameCopiedAtOnceAndReadFieldByField) {
  // Fields that are their own form and fields that are not, each in a line
  // of its own kind (the line is copied at once when every field is its own
  // form) and in lines with both kinds (field by field).
  const char* own[] = {" 0 ", " 7 ", "-3 ", " 12.5 ", "-.5 ", " .05 ", " 1000 ", " 1234567 ", " .1234567 ",
                       " .0000001 ", "-999999 "};
  const char* other[] = {"-0 ",    " 0.5 ",  " 1.50 ",   " 5. ",    " 007 ",        "+5 ",   "5",
                         "  5  ",  " 1E5 ",  " 1.5D-3 ", " 12AB ",  " . ",          " - ",   " .0 ",
                         "",       " 12345678 ", " .00000001 ", " 9999999.5 ", "\t5 ", " 1234567890123456 ", " 1.2.3 ", " 1..5 ", " .5. ",
                         " 1\x7f ", " 1\xe9 ", "\x80" "5 "};
  std::string data;
  std::vector<std::vector<std::string>> lines;
  auto line = [&](std::vector<std::string> fields) {
    data += "CODE";
    for (const std::string& f : fields) data += "," + f;
    data += "\r\n";
    lines.push_back(std::move(fields));
  };
  for (const char* f : own) line({f, f});
  for (const char* f : other) {
    line({f, " 5 "});
    line({" 1 ", f, " 0 ", " 25 "});
  }
  // Records of 32 pairs make lines of more than 256 bytes: all their own
  // form, then with a field that is not at the end.
  std::vector<std::string> pairs;
  for (int k = 0; k < 32; ++k) {
    pairs.push_back(" 1 ");
    pairs.push_back("-123456.7 ");
  }
  line(pairs);
  pairs.back() = "-123456.70 ";
  line(pairs);
  data += "END\r\n";
  open_twice(disk, files, data, GetParam());
  for (std::size_t k = 0; k < lines.size(); ++k) expect_forms_agree(files, lines[k], 0, "line " + std::to_string(k));
}

TEST_P(EveryLineCheck, NumberFormsAreTheSameCopiedAtOnceAndReadFieldByFieldOnRandomLines) {
  // Lines of random fields, lines of fields that are their own form (of up
  // to 80 fields, so also longer than any line checked at once) and such
  // lines with one random field among them; some lines with a field more
  // than asked for; across many buffer refills.
  std::mt19937 random(8);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + pick(10));
    return d;
  };
  auto nonzero = [&] { return std::string(1, static_cast<char>('1' + pick(9))); };
  auto field = [&] {
    std::string f = pick(8) == 0 ? std::string(1, "+-\t"[pick(3)]) : std::string(1, pick(3) == 0 ? '-' : ' ');
    const int more = pick(2) == 0 ? pick(4) : pick(16);
    f += pick(10) == 0 ? digits(pick(3)) : nonzero() + digits(more);
    if (pick(3) == 0) f += "." + digits(pick(2) == 0 ? pick(3) : pick(12));
    if (pick(12) == 0) f += "E" + std::to_string(pick(40) - 20);
    return f + std::string(static_cast<std::size_t>(pick(10) == 0 ? 0 : 1 + pick(10) / 9), ' ');
  };
  // A last field of blanks or nothing would let the next line's code be
  // read as a number, as line ends before a number are skipped.
  auto last_field = [&] {
    std::string f;
    do f = field();
    while (f.find_first_not_of(" \t") == std::string::npos);
    return f;
  };
  // Field j is a flag (7 digits) when j is even, else a value (16).
  auto own = [&](std::size_t j) {
    if (pick(8) == 0) return std::string(" 0 ");
    const int most = j % 2 == 0 ? 7 : 16;
    const int whole = pick(4) == 0 ? 0 : 1 + pick(most);
    const int fraction = whole == most || pick(2) == 0 ? (whole == 0 ? 1 : 0) : 1 + pick(most - whole);
    std::string f(1, pick(3) == 0 ? '-' : ' ');
    if (whole > 0) f += nonzero() + digits(whole - 1);
    if (fraction > 0) f += "." + digits(fraction - 1) + nonzero();
    return f + " ";
  };
  struct Line {
    std::vector<std::string> texts;
    bool extra = false;  // one more field than the record asks for
  };
  std::vector<Line> lines;
  std::string data;
  while (data.size() < 600000) {
    Line& line = lines.emplace_back();
    const int kind = pick(3);  // random fields, own forms, own forms and one random field
    const std::size_t fields = 2 * static_cast<std::size_t>(1 + (kind == 0 ? pick(8) : pick(40)));
    const auto odd = kind == 2 ? static_cast<std::size_t>(pick(static_cast<int>(fields))) : fields;
    line.extra = pick(20) == 0;
    data += std::to_string(lines.size());
    for (std::size_t j = 0; j < fields; ++j) {
      const bool last = j + 1 == fields && !line.extra;
      line.texts.push_back(kind != 0 && j != odd ? own(j) : last ? last_field() : field());
      data += "," + line.texts.back();
    }
    if (line.extra) data += "," + field();
    data += pick(10) == 0 ? "\n" : "\r\n";
  }
  open_twice(disk, files, data, GetParam());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Some lines are asked for a few starts only, as a request that
    // takes some of the pairs asks.
    std::uint64_t wanted = kAllStarts;
    if (k % 3 == 1) wanted = (std::uint64_t{random()} << 32 | random()) & (std::uint64_t{random()} << 32 | random());
    expect_forms_agree(files, lines[k].texts, lines[k].extra ? 1 : 0, "line " + std::to_string(k), wanted);
    if (HasFailure()) return;
  }
}

TEST_F(Files, NumberFormsEndWithTheData) {
  open(" 1 , 2 , 3 \r\n\x1a");
  const Precision precisions[] = {Precision::kSingle, Precision::kDouble, Precision::kSingle, Precision::kDouble};
  char out[4 * (kNumberFormMax + 1)];
  std::uint16_t starts[5];
  EXPECT_EQ(files.read_number_forms(1, precisions, out, starts), 3u);
  EXPECT_EQ(std::string(out, starts[3]), ", 1 , 2 , 3 ");
}

TEST_F(Files, NumberFormBeyondTheRangeIsOverflow) {
  open(" 1 , 1E39 \r\n");
  const Precision precisions[] = {Precision::kSingle, Precision::kDouble};
  char out[2 * (kNumberFormMax + 1)];
  std::uint16_t starts[3];
  expect_fatal(6, [&] { files.read_number_forms(1, precisions, out, starts); });
}

TEST_F(Files, NumberBeyondTheRangeIsOverflow) {
  open("1E39\r\n");
  expect_fatal(6, [&] { flag(); });
}

TEST_F(Files, DoubleBeyondTheRangeIsOverflow) {
  open("-3.40282350000000001D38\r\n");
  expect_fatal(6, [&] { value(); });
}

TEST_F(Files, ANumericFieldAfterTrailingLineEndsIsTheEndOfTheData) {
  open("5\r\n \r\n\r\n");
  EXPECT_EQ(flag(), "5");
  EXPECT_FALSE(files.at_end(1));
  EXPECT_EQ(flag(), "END");
  EXPECT_TRUE(files.at_end(1));
}

}  // namespace
}  // namespace datautil
