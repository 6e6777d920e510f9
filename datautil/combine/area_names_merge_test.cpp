/*
 * Runs the whole area names merge request on a disk in memory, from the scripted replies to the
 * closing prompt, and checks the output bytes, the size of each disk write and the end of the
 * screen text.
 */
#include "datautil/combine/area_names_merge.h"

#include <gtest/gtest.h>

#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

struct AreaNamesMerge : ShellFixture {};

TEST_F(AreaNamesMerge, ManyRecordsGoThroughInWholeBlocks) {
  // Every write to the disk is a whole number of 128-byte blocks.
  std::string data;
  std::string reference;
  std::string named;
  // For k = 7 the data line "10007, 0 , 7 " and the reference line "10007,AREA 7" give "10007,AREA
  // 7, 0 , 7 ".
  for (int k = 0; k < 2000; ++k) {
    std::string code = std::to_string(10000 + k);
    data += code + ", 0 , " + std::to_string(k) + " \n";
    reference += code + ",AREA " + std::to_string(k) + "\n";
    named += code + ",AREA " + std::to_string(k) + ", 0 , " + std::to_string(k) + " \n";
  }
  disk.put("DATA.TXT", as_written(data));
  disk.put("GEO.TXT", as_written(reference));
  replies({"DATA", "NAMED", "", "GEO", ""});
  area_names_merge(shell);
  EXPECT_EQ(disk.bytes("NAMED"), as_written(named));
  for (std::size_t size : disk.write_sizes) EXPECT_EQ(size % 128, 0u);
  EXPECT_TRUE(console.out.ends_with("NAMES AND CODES ADDED TO  2000  RECORDS\nHIT RETURN TO CONTINUE.\n"));
}

}  // namespace
}  // namespace datautil
