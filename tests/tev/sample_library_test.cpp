// The sample library in examples/lib is what tev makes of its members.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using SampleLibraryTest = TevTest;

const std::filesystem::path kSamples = std::filesystem::path(__FILE__).parent_path() / "../../examples/lib";

// Binary mode keeps the bytes as stored; a file that cannot be opened gives an empty string, not
// an error.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(SampleLibraryTest, RebuildingFromTheMembersGivesTheSameBytes) {
  const char* members[] = {"hello.txt", "notes.txt", "readme"};
  for (const char* name : members) disk.write(name, read_file(kSamples / "members" / name));
  // The order of the names and the answer of 8 slots are part of the result: the comparison covers
  // the directory as well as the data.
  RunResult r = tev({"u", "SAMPLE.LBR", "hello.txt", "notes.txt", "readme"}, "8\r");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("SAMPLE.LBR"), read_file(kSamples / "SAMPLE.LBR"));
}

}  // namespace
}  // namespace tevtest
