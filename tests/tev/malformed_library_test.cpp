// Libraries are outside input: whatever their bytes, every command ends with
// its message and status, and writes nothing outside the current folder.
#include <dirent.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "testsupport/malformed_libraries.h"
#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using MalformedLibraryTest = TevTest;

// The names directly in the folder, "." and ".." included; nothing below a subfolder is listed,
// and a folder that cannot be opened gives an empty set.
std::set<std::string> entries(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

TEST_F(MalformedLibraryTest, UnreadableDirectoryIsFatalForEveryCommand) {
  for (const auto& c : unreadable_directories()) {
    for (const char* command : {"t", "e", "p", "d", "u", "r"}) {
      disk.write("lib", c.bytes);
      RunResult r = tev({command, "lib", "a.txt"});
      // r prints other text before its message, so the comparison starts at "TEV:"; if that is
      // missing, find gives npos and substr throws, which fails the test too.
      const std::string tail = command[0] == 'r' ? r.out.substr(r.out.find("TEV:")) : r.out;
      EXPECT_EQ(tail, c.message) << command << " " << c.bytes.size();
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(disk.read("lib"), c.bytes) << command;
    }
  }
}

// Index and length 0xFFFF put the data at byte 65535 * 128 = 8388480 of a tiny file. t still lists
// the numbers; e and p print the name and then fail on the read, and r fails while copying, with
// the library left as it was.
TEST_F(MalformedLibraryTest, SlotsPointingPastTheEnd) {
  LibraryBuilder builder(1);
  builder.slot(1, 0x00, "FAR     TXT", 0xFFFF, 0xFFFF);
  disk.write("lib", builder.build());
  EXPECT_EQ(tev({"t", "lib"}).out.find("far.txt      65535     65535\n") != std::string::npos, true);
  for (const char* command : {"e", "p"}) {
    RunResult r = tev({command, "lib"});
    EXPECT_EQ(r.out, "Extracting far.txt\nTEV: Can't read\n");
    EXPECT_EQ(r.status, 1);
  }
  RunResult r = tev({"r", "lib"}, "4\r");
  EXPECT_EQ(r.out.substr(r.out.find("Copying")), "Copying: FAR     .TXT\nTEV: read error\n");
  EXPECT_EQ(disk.read("lib"), builder.build());
}

// Random directories of every kind: odd lengths, statuses, names of any
// bytes, indexes and lengths anywhere, files cut anywhere.
std::string random_library(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int sectors = pick(8) == 0 ? pick(70) : 1 + pick(3);
  // At least one sector even when sectors is 0, so that the writes to bytes 14 and 15 below stay
  // inside the string.
  std::string bytes(static_cast<std::size_t>(std::max(sectors, 1)) * 128 + static_cast<std::size_t>(pick(1200)), '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  // The length of slot 0, low byte first as in the other slots, is the number of directory
  // sectors; at most 69, it fits the low byte.
  bytes[14] = static_cast<char>(sectors);
  bytes[15] = 0;
  const char name_bytes[] = {'A', 'B', '.', '/', '\\', ':', ' ', '\0', '\x1A', '\xFF', 'z', '~'};
  for (int k = 1; k < sectors * 4 && (k + 1) * 32 <= static_cast<int>(bytes.size()); ++k) {
    const char statuses[] = {'\0', '\0', '\0', '\xFE', '\xFF', '\x80'};
    bytes[k * 32] = statuses[pick(6)];
    for (int p = 1; p < 12; ++p) bytes[k * 32 + p] = name_bytes[pick(sizeof name_bytes)];
    // Three times in four a small index or length, near the data that is there, otherwise one from
    // the full 16-bit range; 300 is stored as 0x2C, 0x01.
    const int index = pick(4) == 0 ? pick(65536) : pick(12);
    const int length = pick(4) == 0 ? pick(65536) : pick(5);
    bytes[k * 32 + 12] = static_cast<char>(index & 0xFF);
    bytes[k * 32 + 13] = static_cast<char>(index >> 8);
    bytes[k * 32 + 14] = static_cast<char>(length & 0xFF);
    bytes[k * 32 + 15] = static_cast<char>(length >> 8);
  }
  // One library in four is cut to a length from 0 to its full size, which can fall within the
  // directory or leave an empty file.
  if (pick(4) == 0) bytes.resize(static_cast<std::size_t>(pick(static_cast<int>(bytes.size()) + 1)));
  return bytes;
}

TEST_F(MalformedLibraryTest, RandomLibrariesEndCleanlyInsideTheFolder) {
  std::mt19937 random(20240611);
  disk.mkdir("work");
  const std::string work = disk / "work";
  // Taken after work is made, so that folder is part of the set; files that appear inside it don't
  // count, while a name such as "../X" that got out would add an entry.
  const std::set<std::string> outside = entries(disk.path());
  for (int round = 0; round < 40; ++round) {
    const std::string library = random_library(random);
    struct {
      std::vector<std::string> args;
      const char* input;
    } runs[] = {{{"t", "lib"}, ""},        {{"e", "lib"}, ""},           {{"p", "lib"}, ""},
                {{"d", "lib", "ab."}, ""}, {{"u", "lib", "lib"}, ""},    {{"r", "lib"}, "8\r"}};
    for (const auto& run : runs) {
      disk.write("work/lib", library);
      std::remove((work + "/lib.tmp").c_str());  // left by a reorganize that failed
      RunResult r = testsupport::run_tev(work, run.args, run.input);
      ASSERT_TRUE(r.status == 0 || r.status == 1) << "round " << round << " " << run.args[0] << " status "
                                                  << r.status;
      if (r.status == 1) {  // a fatal error, or the errors the command reported
        const bool said = r.out.find("TEV: ") != std::string::npos ||
                          r.out.find(": not in library.\n") != std::string::npos ||
                          r.out.find(" - can't create output file\n") != std::string::npos ||
                          r.out.find("Errors, library not updated\n") != std::string::npos ||
                          r.out.find("fatal errors - last file may be bad\n") != std::string::npos;
        EXPECT_TRUE(said) << round << run.args[0] << r.out;
      }
      EXPECT_EQ(r.err, "");
      ASSERT_EQ(entries(disk.path()), outside) << "round " << round << " " << run.args[0];
    }
  }
}

}  // namespace
}  // namespace tevtest
