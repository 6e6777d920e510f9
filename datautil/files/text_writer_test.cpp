/*
 * Checks the exact bytes that reach the disk when text, numbers and record lines are written
 * through the fixture's `files`, and that written fields read back unchanged. Each test creates
 * file 1, writes or not, closes it and then looks at the result. The comparison has to wait for
 * close(), because until then the last bytes may still sit in the buffer without their end mark.
 */
#include "datautil/files/text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "datautil/files/text_files_fixture.h"

namespace datautil {
namespace {

// --- writing -------------------------------------------------------------------

TEST_F(Files, WrittenBytesAreExact) {
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  files.write(1, "01001,");
  files.write(1, number_form(read_decimal("3", Precision::kSingle).value, Precision::kSingle).view());
  files.write(1, ",");
  files.write(1, number_form(read_decimal("-1.5", Precision::kDouble).value, Precision::kDouble).view());
  files.end_line(1);
  files.quoted_list_line(1, {"01001", "56045"});
  files.quoted_list_line(1, {"ONE"});
  files.close(1);
  EXPECT_FALSE(files.is_open(1));
  // The number form brings its own blanks: 3 becomes " 3 " with a blank in the sign's place, while
  // -1.5 has its sign there and just the blank after it.
  EXPECT_EQ(disk.bytes("OUT.TXT"), as_blocks("01001, 3 ,-1.5 \r\n\"01001\",\"56045\"\r\n\"ONE\"\r\n"));
}

TEST_F(Files, FilesGrowInWholeBlocks) {
  struct Case {
    std::size_t data;
    std::size_t size;
  };
  // The end mark needs a byte of its own: 127 bytes and the mark fill one block exactly, while 128
  // push the mark into a second. 65536 bytes leave the buffer full, so it must be written out
  // before the mark can be stored.
  for (Case c : {Case{0, 128}, Case{127, 128}, Case{128, 256}, Case{65536, 65536 + 128}}) {
    ASSERT_TRUE(files.create(1, "OUT.TXT"));
    files.write(1, std::string(c.data, 'd'));
    files.close(1);
    std::string bytes = disk.bytes("OUT.TXT");
    ASSERT_EQ(bytes.size(), c.size) << c.data;
    EXPECT_EQ(bytes, as_blocks(std::string(c.data, 'd')));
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
  // A line is 21 bytes, which does not divide 65536, so lines straddle the buffer ends. The 210000
  // bytes make three full buffers and a last write of 13440 bytes, mark and filler included.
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
  EXPECT_EQ(disk.bytes("OUT.TXT"), as_blocks(all));
}

TEST_F(Files, RecordLinesGoInWholeWhereverTheBufferEndFalls) {
  // Lines of 1 to 40 bytes: the end of the 64 KiB buffer falls in the head,
  // in a piece, between the pieces and in the line end.
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  std::string all;
  // The lengths cycle by 7, 13 and 19, which share no factor, so a combination comes back only
  // after 1729 lines and the buffer ends meet varied splits.
  for (int i = 0; i < 20000; ++i) {
    const std::string head(static_cast<std::size_t>(i % 7), 'h');
    const std::string first(static_cast<std::size_t>(i % 13), 'a');
    const std::string second(static_cast<std::size_t>(i % 19), 'b');
    const std::string_view pieces[] = {first, second};
    files.write_line(1, head, pieces);
    all += head + first + second + "\r\n";
  }
  files.close(1);
  for (std::size_t i = 0; i + 1 < disk.write_sizes.size(); ++i) EXPECT_EQ(disk.write_sizes[i], 65536u);
  EXPECT_EQ(disk.bytes("OUT.TXT"), as_blocks(all));
}

TEST_F(Files, WrittenFieldsReadBack) {
  // Both lists are spelled just as the program writes numbers, since the values read back are
  // compared as text.
  const char* flags[] = {"0", "1", "-3", ".1", "1234567", "1E-08", "3.4E+38"};
  const char* values[] = {"0", "99.99", "1234.56", "-.000123", "-1D+38", "1234567890123456", "1D-99"};
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  files.write(1, "01001,");
  for (int i = 0; i < 7; ++i) {
    files.write(1, number_form(read_decimal(flags[i], Precision::kSingle).value, Precision::kSingle).view());
    files.write(1, ",");
    files.write(1, number_form(read_decimal(values[i], Precision::kDouble).value, Precision::kDouble).view());
    // No comma follows the last value, as it would start one more, empty field.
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

}  // namespace
}  // namespace datautil
