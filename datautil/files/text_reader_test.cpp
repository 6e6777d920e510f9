/*
 * Feeds literal bytes to TextReader by way of TextFiles and compares what comes out, field by
 * field or line by line. Reading only moves forward, so each call depends on where the one before
 * it stopped, and a closing at_end() check or a last known field shows that no separator was left
 * behind.
 */
#include "datautil/files/text_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "datautil/files/text_files_fixture.h"

namespace datautil {
namespace {

using namespace std::string_literals;

// --- text fields -------------------------------------------------------------

TEST_F(Files, FieldsOfARecordLine) {
  open("01001, 3 , 12345 , 0 , 678\r\nNEXT\r\n");
  files.read_text_field(1, text);
  EXPECT_EQ(text, "01001");
  EXPECT_EQ(flag(), "3");
  EXPECT_EQ(value(), "12345");
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(value(), "678");
  // read_text_field() does not skip line ends, so getting NEXT and not an empty field shows that
  // the number 678 took its CR LF with it.
  files.read_text_field(1, text);
  EXPECT_EQ(text, "NEXT");
  EXPECT_TRUE(files.at_end(1));
}

TEST_F(Files, TextFields) {
  open("\"A, B\" , \"L1\r\nL2\",X\r\n  pad me  ,\r\n\"Q\"\r\nlast");
  // The comma after "pad me" and the line end behind it are two separators, hence the empty field
  // between them.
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
      // 01001 becomes 01, NUL, 001: both scans of the buffer stop at the NUL, and the field is
      // gathered through next(), which passes it.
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
  // The point and 254 of the ones fill the 255 characters of this field; the last 1 is left over
  // and read as a number of its own.
  EXPECT_EQ(value(), ".1111111111111111");
  EXPECT_EQ(value(), "1");
  EXPECT_TRUE(files.at_end(1));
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
  // The s suffix keeps the bytes after the NUL. The LF after D ends its line alone, so the CR LF
  // behind it makes an empty line.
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
  // The mark is a literal of its own because D and A are hex digits and would be drawn into the
  // escape.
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

TEST_F(Files, EndOfData) {
  open(" \r\n\t5\r\n \t\r\n\r\n\x1a");
  EXPECT_FALSE(files.at_end_of_data(1));
  files.read_line(1, text);
  EXPECT_EQ(text, "5");
  // Blanks and line ends are left, which only at_end_of_data() looks past; it also takes them, so
  // at_end() has to be asked first.
  EXPECT_FALSE(files.at_end(1));
  EXPECT_TRUE(files.at_end_of_data(1));
}

TEST_F(Files, TheSameFileMayBeReadUnderTwoNumbers) {
  open("L1\r\nL2\r\n");
  // Each number keeps its own place in the file: two lines read under 1 leave 2 at L1.
  ASSERT_TRUE(files.open_read(2, "in.txt"));
  files.read_line(1, text);
  files.read_line(1, text);
  EXPECT_EQ(text, "L2");
  files.read_line(2, text);
  EXPECT_EQ(text, "L1");
}

}  // namespace
}  // namespace datautil
