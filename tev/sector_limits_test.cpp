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

TEST(SectorLimitsTest, LibraryEndingBeyondTheLastIndexIsFull) {
  TestRun t;
  std::string bytes = LibraryBuilder(1).build();
  bytes.resize(0x10000 * 128, '\x1A');  // the next member would start at sector 65536
  t.files.add("lib", bytes);
  t.files.add("a", "a");
  EXPECT_EQ(run_tev(t, {"u", "lib", "a"}), 1);
  EXPECT_EQ(t.messages(), "Can't add a, library is full\nfatal errors - last file may be bad\n");
  EXPECT_EQ(t.files.files["lib"]->bytes.size(), bytes.size());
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
  EXPECT_FALSE(t.files.exists("lib.tmp"));
}

}  // namespace
}  // namespace tev
