// Outputs of datautil appear whole or not at all, as whole processes: two runs
// that write one data set at once, a file size limit (also on a terminal),
// and the mode and owner that a replaced output keeps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::run_datautil;
using testsupport::TempDir;

namespace {

// A data set of `items` items and `records` records: its data file and its
// dictionary, as written.
std::pair<std::string, std::string> data_set(int items, int records) {
  // Value k of record r is r * k, with no comma after the last pair. With 3 items, record 2 is
  // "10002, 1 , 2 , 1 , 4 , 1 , 6 ".
  std::string data, names;
  for (int r = 0; r < records; ++r) {
    data += std::to_string(10000 + r) + ",";
    for (int k = 1; k <= items; ++k) data += " 1 , " + std::to_string(r * k) + (k < items ? " ," : " ");
    data += "\n";
  }
  // The item count is part of each name, so "ITEM 1 OF 8" and "ITEM 1 OF 3" tell which input a
  // dictionary came from.
  for (int k = 1; k <= items; ++k) names += "ITEM " + std::to_string(k) + " OF " + std::to_string(items) + "\n";
  return {as_written(data), as_written(names)};
}

// The replies of a subset of all records and all items of `input` to A:OUT.
std::vector<std::string> subset_of(const std::string& input) { return {"4", input, "A:OUT", "N", "N", "", "7"}; }

// Each test gets a fresh disk with two inputs, A:X8 and A:X3, of equal record count but different
// width, so that their outputs cannot be mistaken for each other.
struct WholeOutputs : ::testing::Test {
  TempDir disk;
  void SetUp() override {
    for (int items : {8, 3}) {
      auto [data, names] = data_set(items, 20000);
      disk.write("A/X" + std::to_string(items) + ".TXT", data);
      disk.write("A/X" + std::to_string(items) + ".DCT", names);
    }
  }
  // The subset of `input` alone: the pair it leaves at A:OUT.
  std::pair<std::string, std::string> alone(const std::string& input) {
    // An EXPECT and not an ASSERT, since a fatal assertion can only stand in a function that
    // returns void. The output stays in place, so a later run to A:OUT replaces it.
    EXPECT_EQ(run_datautil(disk.path(), subset_of(input)).status, 0);
    return {disk.read("A/OUT.TXT"), disk.read("A/OUT.DCT")};
  }
};

// Either run may win, but the data file and the dictionary must come from the same one: 8-item
// data beside the 3-item names equals neither reference pair.
TEST_F(WholeOutputs, TwoSubsetsToOneOutputAtOnceLeaveOneRunsWholeDataSet) {
  const auto of8 = alone("A:X8");
  const auto of3 = alone("A:X3");
  ASSERT_NE(of8, of3);
  // Taken after both lone runs, so the list already holds OUT.TXT and OUT.DCT.
  const auto names = disk.names("A");
  for (int round = 0; round < 8; ++round) {
    int status8 = -1, status3 = -1;
    std::thread other([&] { status3 = run_datautil(disk.path(), subset_of("A:X3")).status; });
    status8 = run_datautil(disk.path(), subset_of("A:X8")).status;
    // The join comes before the assertions: it makes status3 ready to read, and a fatal assertion
    // that returned with the thread unjoined would terminate the process.
    other.join();
    ASSERT_EQ(status8, 0);
    ASSERT_EQ(status3, 0);
    const std::pair<std::string, std::string> left{disk.read("A/OUT.TXT"), disk.read("A/OUT.DCT")};
    ASSERT_TRUE(left == of8 || left == of3) << "round " << round << ": a data file of " << left.first.size()
                                            << " bytes beside a dictionary of " << left.second.size();
    EXPECT_EQ(disk.names("A"), names) << "no temporary file is left";
  }
}

// A file size limit below the output's size: every write past it fails.
constexpr unsigned long kFileSizeLimit = 100 << 10;

TEST_F(WholeOutputs, AFileSizeLimitIsAFailedWriteThatPutsNothingCutInPlace) {
  disk.write("A/OUT.TXT", "the user's file");
  const auto names = disk.names("A");
  // The limit of 102400 bytes goes to this run alone. The 20000 records of X8 take over 50 bytes
  // each, more than a million in all, so the output passes it early.
  testsupport::Process run(DATAUTIL_BIN, {}, disk.path(), {.file_size = kFileSizeLimit});
  run.type(subset_of("A:X8"));
  EXPECT_EQ(run.finish(), 2);
  EXPECT_NE(run.out.find("ERROR  61 \n\nDisk full in WRITE RECORD\n"), std::string::npos)
      << run.out.substr(run.out.size() > 300 ? run.out.size() - 300 : 0);
  EXPECT_EQ(run.out.find("RECORDS PLACED"), std::string::npos);
  EXPECT_EQ(disk.read("A/OUT.TXT"), "the user's file");
  // The same names as before the run: no temporary file and no new OUT.DCT beside the user's file.
  EXPECT_EQ(disk.names("A"), names);
}

// Reads the terminal's master side into `seen` until what came after `from`
// holds `wanted`, or ten seconds pass.
bool read_until(int master, std::string& seen, std::size_t from, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(wanted, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd fd{master, POLLIN, 0};
    // Waits at most 100 ms at a time, so the deadline is checked again even when the program stays
    // silent.
    if (poll(&fd, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    // End of file or a read error, which Linux gives on the master once the other side is closed,
    // means that the text can no longer come.
    if (got <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

TEST_F(WholeOutputs, OnATerminalTheFileSizeLimitEndsWithTheTerminalRestored) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  // The child sets the limit before execl, which keeps it, so the test process stays unlimited. It
  // leaves by _exit so that the parent's exit handlers and buffers are not run twice; 126 and 127
  // differ from the expected status 2.
  if (pid == 0) {
    rlimit limit{kFileSizeLimit, kFileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (chdir(disk.path().c_str()) != 0) _exit(126);
    execl(DATAUTIL_BIN, DATAUTIL_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string slave = ptsname(master);
  // Each reply once its prompt shows.
  const std::pair<const char*, const char*> dialogue[] = {
      {"ENTER NUMBER : ", "4\r"},           {"ENTER INPUT FILE NAME : ", "A:X8\r"},
      {"ENTER OUTPUT FILE NAME : ", "A:OUT\r"}, {"(YES/NO) : ", "N\r"},
      {"(YES/NO) ? : ", "N\r"},
  };
  std::string seen;
  std::size_t from = 0;
  for (const auto& [prompt, reply] : dialogue) {
    ASSERT_TRUE(read_until(master, seen, from, prompt)) << seen;
    // The next search starts after all that has been read, so an earlier prompt cannot answer for
    // a later one.
    from = seen.size();
    ASSERT_EQ(write(master, reply, std::strlen(reply)), static_cast<ssize_t>(std::strlen(reply)));
  }
  read_until(master, seen, from, " in WRITE RECORD");
  int status = 0;
  waitpid(pid, &status, 0);
  termios after{};
  // The master is still open here, which keeps the terminal and its settings alive after the child
  // has ended. O_NOCTTY stops it from becoming the test's controlling terminal.
  const int terminal = open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(tcgetattr(terminal, &after), 0);
  close(terminal);
  close(master);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(seen.find("Disk full in WRITE RECORD"), std::string::npos) << seen.substr(seen.size() - 200);
  // Line input, echo and signal keys must be on again, as a shell would expect them.
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(after.c_lflag & ISIG);
  EXPECT_FALSE(disk.exists("A/OUT.TXT"));
}

TEST_F(WholeOutputs, AReplacedOutputKeepsItsModeAndOwnerANewOneTheUmasksMode) {
  const bool root = geteuid() == 0;
  struct Old {
    const char* name;
    mode_t mode;
    uid_t owner;
    gid_t group;
  };
  // The two files differ in mode, owner and group, so attributes taken from the wrong file would
  // show. Only root can give files away, hence the checks on root.
  const Old olds[] = {{"A/OUT.TXT", 0640, 1234, 2345}, {"A/OUT.DCT", 0604, 3456, 4567}};
  for (const Old& old : olds) {
    disk.write(old.name, "old");
    ASSERT_EQ(chmod((disk / old.name).c_str(), old.mode), 0);
    if (root) {
      ASSERT_EQ(chown((disk / old.name).c_str(), old.owner, old.group), 0);
    }
  }
  ASSERT_EQ(run_datautil(disk.path(), subset_of("A:X3")).status, 0);
  for (const Old& old : olds) {
    struct stat st {};
    ASSERT_EQ(stat((disk / old.name).c_str(), &st), 0);
    // The old content "old" is 3 bytes; another size proves that the mode is checked on a new
    // output and not on an untouched file.
    EXPECT_NE(st.st_size, 3) << old.name << " was replaced";
    EXPECT_EQ(st.st_mode & 07777, old.mode) << old.name;
    if (root) {
      EXPECT_EQ(st.st_uid, old.owner) << old.name;
      EXPECT_EQ(st.st_gid, old.group) << old.name;
    }
  }
  // The mask can be read only by setting one, so it is put back at once. A mask of 022 gives 0666
  // & ~022 = 0644 for the new file.
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(run_datautil(disk.path(), {"4", "A:X3", "A:NEW", "N", "N", "", "7"}).status, 0);
  struct stat st {};
  ASSERT_EQ(stat((disk / "A/NEW.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
}

}  // namespace
