// The host's own copy of member data may stop anywhere before the end (some
// files give it nothing at all); reading through the buffer goes on from
// there, so the bytes are the same wherever it stops.
#include "tev/sector_copy.h"

#include <gtest/gtest.h>

#include "testsupport/library_builder.h"
#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::run_tev;
using testing::TestRun;
using tevtest::LibraryBuilder;
using tevtest::padded;

// Bytes that differ from sector to sector.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>(k * 7 + k / 128);
  return bytes;
}

constexpr std::size_t kStops[] = {0, 1, 127, 128, 300, 1000, SIZE_MAX};

// A small file goes through the buffer alone, a larger one (and one whose
// reported length is wrong) by the host's copy and the buffer after it.
TEST(SectorCopyTest, UpdateGetsEveryByteWhereverTheHostCopyStops) {
  for (std::size_t size : {1000, 70000}) {
    const std::string data = pattern(size);
    for (std::size_t stop : kStops) {
      for (bool reported : {true, false}) {
        TestRun t;
        t.files.add("lib", LibraryBuilder(1).build());
        auto source = t.files.add("f", data);
        source->host_copy_ends_at = stop;
        if (!reported) source->reported_size = 0;
        EXPECT_EQ(run_tev(t, {"u", "lib", "f"}), 0);
        EXPECT_EQ(t.files.files["lib"]->bytes.substr(128), padded(data)) << size << " " << stop << reported;
        EXPECT_EQ(t.run.directory.slots[1].length(), (size + 127) / 128) << size << " " << stop;
      }
    }
  }
}

TEST(SectorCopyTest, ExtractAndReorganizeGetEveryByteWhereverTheHostCopyStops) {
  LibraryBuilder builder(1);
  builder.member(1, 0x00, "A       TXT", pattern(700)).member(2, 0x00, "B       TXT", pattern(300));
  const std::string lib = builder.build();
  for (std::size_t stop : kStops) {
    TestRun e;
    e.files.add("lib", lib)->host_copy_ends_at = 128 + stop;
    EXPECT_EQ(run_tev(e, {"e", "lib"}), 0);
    EXPECT_EQ(e.files.files["a.txt"]->bytes, padded(pattern(700))) << stop;
    EXPECT_EQ(e.files.files["b.txt"]->bytes, padded(pattern(300))) << stop;

    TestRun r("4\r");
    r.files.add("lib", lib)->host_copy_ends_at = 128 + stop;
    EXPECT_EQ(run_tev(r, {"r", "lib"}), 0);
    EXPECT_EQ(r.files.files["lib"]->bytes, lib) << stop;
  }
}

TEST(SectorCopyTest, ShortWriteAfterTheHostCopyIsFatal) {
  TestRun t;
  t.files.add("lib", LibraryBuilder(1).member(1, 0x00, "A       TXT", pattern(700)).build());
  t.files.when_created[".a.txt.tmp"].write_limit = 300;
  EXPECT_EQ(run_tev(t, {"e", "lib"}), 1);
  EXPECT_EQ(t.messages(), "Extracting a.txt\nTEV: write error (acopy)\n");
  EXPECT_FALSE(t.files.exists("a.txt"));
  EXPECT_TRUE(t.files.temporaries_left().empty());
}

}  // namespace
}  // namespace tev
