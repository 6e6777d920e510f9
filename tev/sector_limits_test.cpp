// A slot's index and length are 16-bit: data they cannot describe is never
// added or copied, so no slot ever points at the wrong sectors.
#include <gtest/gtest.h>

#include "testsupport/library_builder.h"
#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::run_tev;
using testing::TestRun;
using tevtest::LibraryBuilder;

constexpr std::size_t kLargest = 0xFFFF * 128;  // bytes of the longest member

TEST(SectorLimitsTest, FileLongerThanASlotCanHoldIsNotAdded) {
  TestRun t;
  const std::string original = LibraryBuilder(1).build();
  t.files.add("lib", original);
  t.files.add("big", std::string(kLargest + 1, 'b'));
  t.files.add("fits", std::string(kLargest, 'f'));
  EXPECT_EQ(run_tev(t, {"u", "lib", "fits", "big"}), 1);
  EXPECT_EQ(t.messages(), "Adding new file fits\nbig: too large to add\nfatal errors - last file may be bad\n");
  const Slot& slot = t.run.directory.slots[1];
  EXPECT_EQ(slot.length(), 0xFFFF);
  EXPECT_EQ(t.files.files["lib"]->bytes.size(), 128 + kLargest);
}

TEST(SectorLimitsTest, StreamLongerThanASlotCanHoldIsFatal) {
  TestRun t;
  const std::string original = LibraryBuilder(1).build();
  t.files.add("lib", original);
  t.files.add("pipe", std::string(kLargest + 1, 'p'))->regular = false;
  EXPECT_EQ(run_tev(t, {"u", "lib", "pipe"}), 1);
  EXPECT_EQ(t.messages(), "Adding new file pipe\nTEV: member too large (fcopy)\n");
  EXPECT_EQ(t.files.files["lib"]->bytes.substr(0, 128), original);
}

// A member may not start or end beyond sector 65535, the largest index: the
// message says so, since free slots may remain.
TEST(SectorLimitsTest, MemberPassingTheLastIndexIsRefused) {
  const struct {
    std::size_t library_sectors;
    std::size_t file_size;
  } cases[] = {
      {0x10000, 1},            // it would start at sector 65536
      {0xFFFF, 129},           // it would start at 65535 and end at 65536
      {0xFFF0, 17 * 128 - 5},  // 65520 to 65536
  };
  for (const auto& c : cases) {
    TestRun t;
    std::string bytes = LibraryBuilder(1).build();
    bytes.resize(c.library_sectors * 128, '\x1A');
    t.files.add("lib", bytes);
    t.files.add("a", std::string(c.file_size, 'a'));
    EXPECT_EQ(run_tev(t, {"u", "lib", "a"}), 1);
    EXPECT_EQ(t.messages(), "Can't add a, library is full (65535 sectors)\nfatal errors - last file may be bad\n")
        << c.library_sectors;
    EXPECT_EQ(t.files.files["lib"]->bytes.size(), bytes.size());
  }
}

// The last sector that an index names can still be a member's.
TEST(SectorLimitsTest, MemberEndingAtTheLastIndexIsAdded) {
  TestRun t;
  std::string bytes = LibraryBuilder(1).build();
  bytes.resize(0xFFFF * 128, '\x1A');
  t.files.add("lib", bytes);
  t.files.add("a", std::string(128, 'a'));
  EXPECT_EQ(run_tev(t, {"u", "lib", "a"}), 0);
  EXPECT_EQ(t.run.directory.slots[1].index(), 0xFFFF);
}

TEST(SectorLimitsTest, ReorganizeStopsWhereTheIndexWouldOverflow) {
  TestRun t("8\r");
  const std::string part(40000 * 128, 'x');
  const std::string original = LibraryBuilder(1)
                                   .member(1, 0x00, "A          ", part)
                                   .member(2, 0x00, "B          ", part)
                                   .member(3, 0x00, "C          ", part)
                                   .build();
  t.files.add("lib", original);
  EXPECT_EQ(run_tev(t, {"r", "lib"}), 1);
  EXPECT_EQ(t.messages(), "Old library has 4 slots\nCopying: A       .   \nCopying: B       .   \n"
                          "Not enough room in new library\nErrors, library not updated\n");
  EXPECT_EQ(t.files.files["lib"]->bytes, original);
  EXPECT_FALSE(t.files.exists(".lib.tmp"));
}

}  // namespace
}  // namespace tev
