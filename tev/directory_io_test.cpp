/*
 * Checks loading and storing of the directory on in-memory library files. Each test reads prepared
 * bytes through a MemoryStream into the image of a fresh TestRun, then compares the slots, the
 * file's bytes or the messages. The failing cases run inside end_status, which is expected to give
 * 1.
 */
#include "tev/directory_io.h"

#include <gtest/gtest.h>

#include "testsupport/library_builder.h"
#include "testsupport/malformed_libraries.h"
#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::end_status;
using testing::MemoryStream;
using testing::TestRun;
using tevtest::LibraryBuilder;

TEST(DirectoryIoTest, ReadAndWriteBackIsByteForByteTheSame) {
  LibraryBuilder builder(2);
  builder.member(1, 0x00, "FOO     TXT", "foo").member(2, 0xFE, "OLD     TXT", "old");
  // Status 0x80 is none of the three named values, and the name holds bytes that are not printable
  // ASCII; both must come back unchanged.
  builder.slot(3, 0x80, "ODD\x01\xff    X", 7, 9);
  // Offset 20 lies in a slot's reserved bytes 16 to 31; the values differ by slot, so mixed-up
  // slots would show too.
  for (std::size_t k = 0; k < 8; ++k) builder.bytes()[k * 32 + 20] = static_cast<char>(0xA0 + k);  // reserved
  builder.bytes()[2] = 'Q';  // slot 0 is taken only for its length
  const std::string original = builder.build();

  TestRun t;
  auto file = t.files.add("lib", original);
  MemoryStream stream(file, t.files.journal);
  read_directory(t.run, stream);
  EXPECT_EQ(t.run.directory.slot_count, 8);
  // Wipes the 8 * 32 directory bytes, so that the match below can only come from what
  // write_directory stores.
  file->bytes.replace(0, 256, std::string(256, 'x'));
  write_directory(t.run, stream);
  EXPECT_EQ(file->bytes, original);
}

TEST(DirectoryIoTest, SlotsBeyondTheCountKeepTheirBytes) {
  TestRun t;
  // Slot 5 lies beyond the 4 slots of a one-sector directory.
  t.run.directory.slots[5].bytes.fill(0x33);
  auto file = t.files.add("lib", LibraryBuilder(1).build());
  MemoryStream stream(file, t.files.journal);
  read_directory(t.run, stream);
  EXPECT_EQ(t.run.directory.slot_count, 4);
  EXPECT_EQ(t.run.directory.slots[5].bytes[7], 0x33);
}

TEST(DirectoryIoTest, UnreadableDirectoriesAreFatal) {
  for (const auto& c : tevtest::unreadable_directories()) {
    TestRun t;
    MemoryStream stream(t.files.add("lib", c.bytes), t.files.journal);
    EXPECT_EQ(end_status([&] { read_directory(t.run, stream); }), 1);
    EXPECT_EQ(t.messages(), c.message) << c.bytes.size();
  }
}

TEST(DirectoryIoTest, LargestDirectoryIs64Sectors) {
  TestRun t;
  MemoryStream stream(t.files.add("lib", LibraryBuilder(64).build()), t.files.journal);
  read_directory(t.run, stream);
  EXPECT_EQ(t.run.directory.slot_count, 256);
}

TEST(DirectoryIoTest, ShortWriteIsFatal) {
  TestRun t;
  auto file = t.files.add("lib", LibraryBuilder(2).build());
  MemoryStream stream(file, t.files.journal);
  read_directory(t.run, stream);
  // The directory needs 256 bytes, so a limit of 100 cuts its write short.
  file->write_limit = 100;
  EXPECT_EQ(end_status([&] { write_directory(t.run, stream); }), 1);
  EXPECT_EQ(t.messages(), "TEV: Can't write directory - library may be botched\n");
}

}  // namespace
}  // namespace tev
