#include "datautil/files/text_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "datautil/files/control.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"
#include "datautil/numbers/number_form.h"

namespace datautil {
namespace {

using namespace std::string_literals;

// `data` as a closed output file holds it: the end-of-file mark, then 0x1A up
// to a whole block.
std::string written(std::string data) {
  data += '\x1a';
  data.append((128 - data.size() % 128) % 128, '\x1a');
  return data;
}

class Files : public ::testing::Test {
 protected:
  // Opens `bytes` as file 1.
  void open(const std::string& bytes) {
    disk.put("IN.TXT", bytes);
    ASSERT_TRUE(files.open_read(1, "IN.TXT"));
  }
  // The next numeric field as a flag (7 digits) or a value (16), in the
  // standard number form without its blanks.
  std::string flag() { return shown(files.read_number_field(1, Precision::kSingle), Precision::kSingle); }
  std::string value() { return shown(files.read_number_field(1, Precision::kDouble), Precision::kDouble); }
  static std::string shown(const Decimal& number, Precision precision) {
    std::string text(number_form(number, precision).view());
    return text.substr(text[0] == ' ' ? 1 : 0, text.size() - (text[0] == ' ' ? 2 : 1));
  }
  // Runs `op` and expects the fatal error `code`.
  template <typename Op>
  void expect_fatal(int code, Op op) {
    EXPECT_THROW(op(), EndProgram);
    EXPECT_EQ(trap.last_error, code);
  }

  FakeConsole console;
  Screen screen{console};
  ErrorTrap trap{screen};
  FakeDisk disk;
  TextFiles files{disk, trap};
  std::string text;
};

// --- field reader ------------------------------------------------------------

TEST_F(Files, FieldsOfARecordLine) {
  open("01001, 3 , 12345 , 0 , 678\r\nNEXT\r\n");
  files.read_text_field(1, text);
  EXPECT_EQ(text, "01001");
  EXPECT_EQ(flag(), "3");
  EXPECT_EQ(value(), "12345");
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(value(), "678");
  files.read_text_field(1, text);
  EXPECT_EQ(text, "NEXT");
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, TextFields) {
  open("\"A, B\" , \"L1\r\nL2\",X\r\n  pad me  ,\r\n\"Q\"\r\nlast");
  const char* expected[] = {"A, B", "L1\r\nL2", "X", "pad me", "", "Q", "last"};
  for (const char* e : expected) {
    files.read_text_field(1, text);
    EXPECT_EQ(text, e);
  }
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, EveryTextFieldReadsTheSameInTheBufferAndAcrossANulByte) {
  // Each field whole in the buffer, then with a NUL byte inside, which
  // makes it go character by character.
  const std::string fields[] = {"01001", "  pad me  ", "", "A B", std::string(255, 'X')};
  for (const char* end : {",", "\r\n", "\n", "\r"}) {
    std::string data;
    for (const std::string& f : fields) {
      std::string split = f;
      split.insert(split.size() / 2, 1, '\0');
      data += f + end + split + end;
    }
    open(data + "LAST");
    std::string whole;
    for (const std::string& f : fields) {
      files.read_text_field(1, whole);
      files.read_text_field(1, text);
      EXPECT_EQ(whole, text) << f.size() << " " << end;
    }
    files.read_text_field(1, text);
    EXPECT_EQ(text, "LAST");
    files.close(1);
  }
}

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
  // the second makes it go character by character.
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

// The numeric fields of `line` (already open as files 1 and 2) read as
// forms from file 1, flags and values in turn, and, field by field, as
// numbers from file 2 (read_number_unless_at_end) written in the standard number form: both the same,
// with the same field starts. Then the next text field of both.
void expect_forms_agree(TextFiles& files, std::size_t fields, const std::string& where) {
  std::vector<Precision> precisions;
  for (std::size_t j = 0; j < fields; ++j) precisions.push_back(j % 2 == 0 ? Precision::kSingle : Precision::kDouble);
  std::vector<char> out(fields * (kNumberFormMax + 1) + 1);
  std::vector<std::uint16_t> starts(fields + 1);
  ASSERT_EQ(files.read_number_forms(1, precisions, out.data(), starts.data()), fields) << where;
  std::string general;
  for (std::size_t j = 0; j < fields; ++j) {
    EXPECT_EQ(starts[j], general.size()) << where << " field " << j;
    Decimal number;
    ASSERT_TRUE(files.read_number_unless_at_end(2, precisions[j], number)) << where;
    general += "," + std::string(number_form(number, precisions[j]).view());
  }
  EXPECT_EQ(starts[fields], general.size()) << where;
  EXPECT_EQ(std::string(out.data(), starts[fields]), general) << where;
  std::string next_1;
  std::string next_2;
  files.read_text_field(1, next_1);
  files.read_text_field(2, next_2);
  EXPECT_EQ(next_1, next_2) << where;
}

TEST_F(Files, NumberFormsAgreeWithTheNumbersRead) {
  // Fields that are their own form and fields that are not, each in a line
  // of its own kind (the line is copied at once when every field is its own
  // form) and in lines with both kinds (field by field).
  const char* own[] = {" 0 ", " 7 ", "-3 ", " 12.5 ", "-.5 ", " .05 ", " 1000 ", " 1234567 ", " .1234567 ",
                       " .0000001 ", "-999999 "};
  const char* other[] = {"-0 ",    " 0.5 ",  " 1.50 ",   " 5. ",    " 007 ",        "+5 ",   "5",
                         "  5  ",  " 1E5 ",  " 1.5D-3 ", " 12AB ",  " . ",          " - ",   " .0 ",
                         "",       " 12345678 ", " .00000001 ", " 9999999.5 ", "\t5 ", " 1234567890123456 ", " 1.2.3 ", " 1..5 ", " .5. "};
  std::string data;
  auto line = [&](std::initializer_list<const char*> fields) {
    data += "CODE";
    for (const char* f : fields) data += std::string(",") + f;
    data += "\r\n";
  };
  for (const char* f : own) line({f, f});
  for (const char* f : other) {
    line({f, " 5 "});
    line({" 1 ", f, " 0 ", " 25 "});
  }
  // Records of 32 pairs make lines of more than 256 bytes: all their own
  // form, then with a field that is not at the end.
  std::string pairs;
  for (int k = 0; k < 32; ++k) pairs += ", 1 ,-123456.7 ";
  data += "CODE" + pairs + "\r\nCODE" + pairs.substr(0, pairs.size() - 2) + "0 \r\n";
  data += "END\r\n";
  open(data);
  ASSERT_TRUE(files.open_read(2, "IN.TXT"));
  files.read_text_field(1, text);
  files.read_text_field(2, text);
  for (const char* f : own) expect_forms_agree(files, 2, f);
  for (const char* f : other) {
    expect_forms_agree(files, 2, f);
    expect_forms_agree(files, 4, f);
  }
  expect_forms_agree(files, 64, "32 pairs");
  expect_forms_agree(files, 64, "32 pairs, the last value .70");
}

TEST_F(Files, NumberFormsAgreeWithTheNumbersReadOnRandomLines) {
  // Lines of random fields, most of them their own form, some lines with a
  // field more or less than asked for, across many buffer refills.
  std::mt19937 random(8);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + pick(10));
    return d;
  };
  auto field = [&] {
    std::string f = pick(8) == 0 ? std::string(1, "+-\t"[pick(3)]) : std::string(1, pick(3) == 0 ? '-' : ' ');
    const int more = pick(2) == 0 ? pick(4) : pick(16);
    f += pick(10) == 0 ? digits(pick(3)) : std::string(1, static_cast<char>('1' + pick(9))) + digits(more);
    if (pick(3) == 0) f += "." + digits(pick(2) == 0 ? pick(3) : pick(12));
    if (pick(12) == 0) f += "E" + std::to_string(pick(40) - 20);
    return f + std::string(static_cast<std::size_t>(pick(10) == 0 ? 0 : 1 + pick(10) / 9), ' ');
  };
  std::vector<std::size_t> counts;
  std::string data;
  while (data.size() < 300000) {
    const std::size_t fields = 2 * static_cast<std::size_t>(1 + pick(8));
    std::size_t written = fields + (pick(20) == 0 ? 1 : 0);
    data += std::to_string(counts.size());
    for (std::size_t j = 0; j < written; ++j) data += "," + field();
    data += pick(10) == 0 ? "\n" : "\r\n";
    counts.push_back(fields);
  }
  data += "END\r\n";
  open(data);
  ASSERT_TRUE(files.open_read(2, "IN.TXT"));
  files.read_text_field(1, text);
  files.read_text_field(2, text);
  for (std::size_t k = 0; k < counts.size(); ++k) {
    expect_forms_agree(files, counts[k], "line " + std::to_string(k));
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

TEST_F(Files, LongFieldsAreCutAt255) {
  open(std::string(300, 'X') + ",Y," + std::string(255, 'Z') + ",W,." + std::string(255, '1') + "\r\n");
  files.read_text_field(1, text);
  EXPECT_EQ(text, std::string(255, 'X'));
  files.read_text_field(1, text);
  EXPECT_EQ(text, std::string(45, 'X'));
  files.read_text_field(1, text);
  EXPECT_EQ(text, "Y");
  files.read_text_field(1, text);
  EXPECT_EQ(text, std::string(255, 'Z'));  // its comma still ends it
  files.read_text_field(1, text);
  EXPECT_EQ(text, "W");
  EXPECT_EQ(value(), ".1111111111111111");
  EXPECT_EQ(value(), "1");
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, NumberBeyondTheRangeIsOverflow) {
  open("1E39\r\n");
  expect_fatal(6, [&] { flag(); });
}

TEST_F(Files, DoubleBeyondTheRangeIsOverflow) {
  open("-3.40282350000000001D38\r\n");
  expect_fatal(6, [&] { value(); });
}

// --- line reader and end of file ---------------------------------------------

TEST_F(Files, DictionaryLinesThenEnd) {
  open("TOTPOP\r\nMEDAGE\r\n  INCOME, 1980 \r\n\x1a");
  const char* expected[] = {"TOTPOP", "MEDAGE", "  INCOME, 1980 "};
  for (const char* e : expected) {
    ASSERT_FALSE(files.at_end(1));
    files.read_line(1, text);
    EXPECT_EQ(text, e);
  }
  EXPECT_TRUE(files.at_end(1));
  expect_fatal(62, [&] { files.read_line(1, text); });
}

TEST_F(Files, LineEndsOfEveryKind) {
  open("A\nB\r\nC\rD\n\r\nE\0F"s);
  const char* expected[] = {"A", "B", "C", "D", "", "EF"};
  for (const char* e : expected) {
    files.read_line(1, text);
    EXPECT_EQ(text, e);
  }
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, LongLines) {
  std::string huge(100000, 'h');
  open(std::string(255, 'a') + "\r\n" + std::string(300, 'b') + "\r\n" + huge + "\r\nx");
  files.read_line(1, text);
  EXPECT_EQ(text, std::string(255, 'a'));  // its line end belongs to it
  files.read_line(1, text);
  EXPECT_EQ(text, std::string(255, 'b'));
  files.read_line(1, text);
  EXPECT_EQ(text, std::string(45, 'b'));
  files.read_whole_line(1, text);
  EXPECT_EQ(text, huge);
  files.read_whole_line(1, text);
  EXPECT_EQ(text, "x");
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, EmptyFilesAndFilesStartingWithTheMarkEndAtOnce) {
  for (const char* bytes : {"", "\x1a", "\x1a" "DATA\r\n"}) {
    files.close(1);
    open(bytes);
    EXPECT_TRUE(files.at_end(1)) << bytes;
    EXPECT_THROW(files.read_text_field(1, text), EndProgram);
    EXPECT_EQ(trap.last_error, 62);
  }
}

TEST_F(Files, NothingAfterTheMarkIsRead) {
  open("AB\x1a" "CD\r\n");
  files.read_line(1, text);
  EXPECT_EQ(text, "AB");
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, ANumericFieldAfterTrailingLineEndsIsPastTheEnd) {
  open("5\r\n \r\n\r\n");
  EXPECT_EQ(flag(), "5");
  EXPECT_FALSE(files.at_end(1));
  expect_fatal(62, [&] { flag(); });
}

TEST_F(Files, EndOfData) {
  open(" \r\n\t5\r\n \t\r\n\r\n\x1a");
  EXPECT_FALSE(files.at_end_of_data(1));
  files.read_line(1, text);
  EXPECT_EQ(text, "5");
  EXPECT_FALSE(files.at_end(1));
  EXPECT_TRUE(files.at_end_of_data(1));
}

TEST_F(Files, TheSameFileMayBeReadUnderTwoNumbers) {
  open("L1\r\nL2\r\n");
  ASSERT_TRUE(files.open_read(2, "in.txt"));
  files.read_line(1, text);
  files.read_line(1, text);
  EXPECT_EQ(text, "L2");
  files.read_line(2, text);
  EXPECT_EQ(text, "L1");
}

// --- writing -------------------------------------------------------------------

TEST_F(Files, WrittenBytesAreExact) {
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  files.write(1, "01001,");
  files.write_number(1, read_decimal("3", Precision::kSingle).value, Precision::kSingle);
  files.write(1, ",");
  files.write_number(1, read_decimal("-1.5", Precision::kDouble).value, Precision::kDouble);
  files.end_line(1);
  files.quoted_list_line(1, {"01001", "56045"});
  files.quoted_list_line(1, {"ONE"});
  files.close(1);
  EXPECT_FALSE(files.is_open(1));
  EXPECT_EQ(disk.bytes("OUT.TXT"), written("01001, 3 ,-1.5 \r\n\"01001\",\"56045\"\r\n\"ONE\"\r\n"));
}

TEST_F(Files, FilesGrowInWholeBlocks) {
  struct Case {
    std::size_t data;
    std::size_t size;
  };
  for (Case c : {Case{0, 128}, Case{127, 128}, Case{128, 256}, Case{65536, 65536 + 128}}) {
    ASSERT_TRUE(files.create(1, "OUT.TXT"));
    files.write(1, std::string(c.data, 'd'));
    files.close(1);
    std::string bytes = disk.bytes("OUT.TXT");
    ASSERT_EQ(bytes.size(), c.size) << c.data;
    EXPECT_EQ(bytes, written(std::string(c.data, 'd')));
  }
}

TEST_F(Files, CreateReplacesAnExistingFile) {
  disk.put("OUT.TXT", std::string(1000, 'o'));
  ASSERT_TRUE(files.create(1, "out.txt"));
  files.close(1);
  EXPECT_EQ(disk.bytes("OUT.TXT"), std::string(128, '\x1a'));
}

TEST_F(Files, WritesGoOutInLargeWholeBlocks) {
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  std::string line = "01001, 3 , 12345.5 \r\n";
  std::string all;
  for (int i = 0; i < 10000; ++i) {
    files.write(1, line);
    all += line;
  }
  files.close(1);
  ASSERT_GE(disk.write_sizes.size(), 2u);
  for (std::size_t i = 0; i + 1 < disk.write_sizes.size(); ++i) EXPECT_EQ(disk.write_sizes[i], 65536u);
  EXPECT_EQ(disk.write_sizes.back() % 128, 0u);
  EXPECT_EQ(disk.bytes("OUT.TXT"), written(all));
}

TEST_F(Files, WrittenFieldsReadBack) {
  const char* flags[] = {"0", "1", "-3", ".1", "1234567", "1E-08", "3.4E+38"};
  const char* values[] = {"0", "99.99", "1234.56", "-.000123", "-1D+38", "1234567890123456", "1D-99"};
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  files.write(1, "01001,");
  for (int i = 0; i < 7; ++i) {
    files.write_number(1, read_decimal(flags[i], Precision::kSingle).value, Precision::kSingle);
    files.write(1, ",");
    files.write_number(1, read_decimal(values[i], Precision::kDouble).value, Precision::kDouble);
    files.write(1, i == 6 ? "" : ",");
  }
  files.end_line(1);
  files.close(1);
  ASSERT_TRUE(files.open_read(1, "OUT.TXT"));
  files.read_text_field(1, text);
  EXPECT_EQ(text, "01001");
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(flag(), flags[i]);
    EXPECT_EQ(value(), values[i]);
  }
  EXPECT_TRUE(files.at_end_of_data(1));
}

// --- opening and the error codes -----------------------------------------------

TEST_F(Files, RecoverableOpenFailuresLeaveTheNumberFree) {
  const Opened missing = files.open_read(1, "MISSING.TXT");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error, kFileNotFound);
  EXPECT_EQ(trap.last_error, 53);
  EXPECT_FALSE(files.is_open(1));
  EXPECT_EQ(files.open_read(1, "ABCDEFGHI.TXT").error, kBadFileNumber);
  EXPECT_EQ(trap.last_error, 52);
  EXPECT_EQ(files.create(1, ".TXT").error, kBadFileNumber);
  EXPECT_EQ(trap.last_error, 52);
  EXPECT_EQ(console.out, "ERROR  53 \nERROR  52 \nERROR  52 \n");
  disk.put("MISSING.TXT", "");
  EXPECT_TRUE(files.open_read(1, "MISSING.TXT"));
}

TEST_F(Files, AFileNumberNotOpenInItsModeStopsTheProgram) {
  open("X");
  const std::function<void()> slips[] = {
      [&] { files.write(1, "x"); },       // open for reading
      [&] { files.read_line(2, text); },  // not open
      [&] { files.open_read(4, "X.TXT"); },
  };
  for (const auto& slip : slips) {
#ifdef NDEBUG
    console.out.clear();
    expect_fatal(kBadFileNumber, slip);
    EXPECT_EQ(console.out, "ERROR  52 \n\nBad file number in MASTER MENU\n");
#else
    EXPECT_DEATH(slip(), "file number");
#endif
  }
}

TEST_F(Files, AFailedReadIsNeverTheEndOfTheFile) {
  // Whatever the code, also one that the trap lets pass elsewhere.
  for (ErrorCode code : {kDeviceIoError, kDiskWriteProtect}) {
    open("TOTPOP\r\n");
    disk.fail_at(1, code);
    expect_fatal(code, [&] { files.read_line(1, text); });
    files.close_all_quietly();
  }
}

TEST_F(Files, NumberInUse) {
  open("X");
  expect_fatal(55, [&] { files.create(1, "OTHER.TXT"); });
}

TEST_F(Files, CreateOfAFileOpenUnderAnotherNumber) {
  open("X");
  expect_fatal(55, [&] { files.create(2, "in.txt"); });
}

TEST_F(Files, CreateOnAWriteProtectedDisk) {
  disk.drive('B').write_protected = true;
  EXPECT_FALSE(files.create(1, "B:OUT.TXT"));
  EXPECT_EQ(trap.last_error, 70);
  EXPECT_FALSE(files.is_open(1));
  EXPECT_FALSE(disk.exists("B:OUT.TXT"));
}

TEST_F(Files, WriteProtectWhileWritingEndsTheRequest) {
  disk.drive('B');
  ASSERT_TRUE(files.create(1, "B:OUT.TXT"));
  disk.drive('B').write_protected = true;
  EXPECT_THROW(
      {
        files.write(1, "DATA");
        files.close(1);
      },
      ReturnToMenu);
  EXPECT_EQ(console.out, "ERROR  70 \n");
  EXPECT_FALSE(files.is_open(1));
  files.close_all();  // nothing left to write
  EXPECT_EQ(console.out, "ERROR  70 \n");
}

TEST_F(Files, CloseAllClosesTheOthersAfterAWriteProtectError) {
  disk.drive('B');
  ASSERT_TRUE(files.create(1, "B:ONE.TXT"));
  ASSERT_TRUE(files.create(2, "TWO.TXT"));
  disk.drive('B').write_protected = true;
  EXPECT_THROW(files.close_all(), ReturnToMenu);
  EXPECT_FALSE(files.is_open(1));
  EXPECT_FALSE(files.is_open(2));
  EXPECT_EQ(disk.bytes("TWO.TXT"), written(""));
}

TEST_F(Files, DiskFullWhileWritingClosesTheFile) {
  disk.drive().capacity = 100000;
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  expect_fatal(61, [&] {
    for (int i = 0; i < 10000; ++i) files.write(1, "0123456789012345678901234567890123456789");
  });
  EXPECT_FALSE(files.is_open(1));
  EXPECT_EQ(disk.bytes("OUT.TXT").size(), 65536u);
}

TEST_F(Files, DiskFullAtCloseClosesTheFile) {
  disk.drive().capacity = 100;
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  files.write(1, "DATA");
  expect_fatal(61, [&] { files.close(1); });
  EXPECT_FALSE(files.is_open(1));
}

TEST_F(Files, FullDirectory) {
  disk.drive().max_files = 1;
  disk.put("ONE.TXT", "");
  expect_fatal(67, [&] { files.create(1, "TWO.TXT"); });
  EXPECT_FALSE(files.is_open(1));
}

TEST_F(Files, DriveNotReady) {
  disk.drive('B').ready = false;
  expect_fatal(71, [&] { files.open_read(1, "B:IN.TXT"); });
  expect_fatal(71, [&] { files.open_read(1, "C:IN.TXT"); });  // no such drive
  expect_fatal(71, [&] { files.directory_listing(screen, "B:*.*"); });
}

TEST_F(Files, ReadFailure) {
  open("DATA\r\n");
  disk.drive().io_error = true;
  expect_fatal(57, [&] { files.read_line(1, text); });
}

TEST_F(Files, CloseAllQuietlyStillWritesTheMark) {
  ASSERT_TRUE(files.create(1, "ONE.TXT"));
  ASSERT_TRUE(files.create(3, "THREE.TXT"));
  files.write(1, "1");
  disk.drive().capacity = 130;  // room for the first file only
  files.close_all_quietly();
  EXPECT_EQ(disk.bytes("ONE.TXT"), written("1"));
  EXPECT_FALSE(files.is_open(1));
  EXPECT_FALSE(files.is_open(3));
  EXPECT_EQ(console.out, "");
}

// --- delete and same file ------------------------------------------------------

TEST_F(Files, DeleteFile) {
  disk.put("B:OLD.TXT", "x");
  files.delete_file("b:old.txt");
  EXPECT_FALSE(disk.exists("B:OLD.TXT"));
  files.delete_file("B:OLD.TXT");
  EXPECT_EQ(trap.last_error, 53);
  expect_fatal(64, [&] { files.delete_file("B:../OLD.TXT"); });
}

TEST_F(Files, DeleteOfAnOpenFile) {
  open("x");
  expect_fatal(55, [&] { files.delete_file("IN.TXT"); });
  EXPECT_TRUE(disk.exists("IN.TXT"));
}

TEST_F(Files, SameFile) {
  EXPECT_TRUE(files.same_file("pop80.txt", "POP80.TXT"));
  EXPECT_TRUE(files.same_file("a:x.dct", "A:X.DCT"));
  EXPECT_FALSE(files.same_file("A:X.DCT", "X.DCT"));
  EXPECT_FALSE(files.same_file("X.TXT", "X.DCT"));
  EXPECT_FALSE(files.same_file(".TXT", ".TXT"));
}

// --- directory listing ---------------------------------------------------------

TEST_F(Files, ListingOfEightFiles) {
  for (const char* name : {"A:ZETA.TXT", "A:POP80.TXT", "A:POP80.DCT", "A:NOEXT", "A:B.C", "A:SPECS.SPC",
                           "A:COUNTYNA.MES", "A:AB.TXT"})
    disk.put(name, "");
  files.directory_listing(screen, "A:*.*");
  EXPECT_EQ(console.out,
            "AB      .TXT B       .C   COUNTYNA.MES NOEXT        POP80   .DCT POP80   .TXT\n"
            "SPECS   .SPC ZETA    .TXT \n");
  EXPECT_TRUE(screen.at_line_start());
}

TEST_F(Files, ListingWithAPattern) {
  for (const char* name : {"POP80.TXT", "POP80.DCT", "POP90.TXT"}) disk.put(name, "");
  files.directory_listing(screen, "POP?0.TXT");
  EXPECT_EQ(console.out, "POP80   .TXT POP90   .TXT \n");
}

TEST_F(Files, ListingWithNoMatch) {
  disk.drive('B');
  files.directory_listing(screen, "B:*.*");
  EXPECT_EQ(trap.last_error, 53);
  EXPECT_EQ(console.out, "ERROR  53 \n");
}

}  // namespace
}  // namespace datautil
