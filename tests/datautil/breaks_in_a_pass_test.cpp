// A break (SIGINT, SIGTERM, SIGHUP) that comes while a long record pass is
// writing its output, in a one-line command and in the menu, or while an
// import waits for its input: the request
// does not finish, its temporary files are gone and the old output keeps
// its name and bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::TempDir;

namespace {

// Some 3 MB of records in code order, four items each, within the codes that
// a subset takes by default.
std::string big_data_file() {
  std::string data;
  char line[96];
  for (int code = 1000, n = 0; code <= 56045; ++code, ++n) {
    std::snprintf(line, sizeof line, "%05d, 1 , %d , 2.5 , %d , 1 , %d , 3 , 7 \r\n", code, n, 3 * n, n % 97);
    data += line;
  }
  return data;
}

const std::string kOldData = "the user's data file";
const std::string kOldDictionary = "the user's dictionary";

bool has_temporary(const TempDir& disk) {
  for (const std::string& name : disk.names("B"))
    if (name[0] == '.') return true;
  return false;
}

// Each case starts from the old output alone.
void reset_output(const TempDir& disk) {
  for (const std::string& name : disk.names("B"))
    if (name[0] == '.') std::remove((disk / ("B/" + name)).c_str());
  disk.write("B/OUT.TXT", kOldData);
  disk.write("B/OUT.DCT", kOldDictionary);
}

// A shared lock of a drive folder for the life of the object: a run that
// puts a data set in place there waits for it, so that a signal sent while
// the output is unfinished finds it unfinished, however fast the pass.
struct FolderHeld {
  explicit FolderHeld(const std::string& folder) : fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd, LOCK_SH), 0);
  }
  ~FolderHeld() { release(); }
  void release() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fd;
};

TEST(BreakInAPass, DropsTheUnfinishedOutputAndKeepsTheOldOne) {
  struct Case {
    const char* what;
    std::vector<std::string> args;     // a command; the menu when empty
    std::vector<std::string> replies;  // the menu's
    int signal;
  };
  const Case cases[] = {
      {"subset command, SIGINT", {"subset", "B:BIG", "B:OUT", "--replace"}, {}, SIGINT},
      {"subset command, SIGTERM", {"subset", "B:BIG", "B:OUT", "--replace"}, {}, SIGTERM},
      {"combine command, SIGHUP", {"combine", "B:BIG", "B:BIG", "B:OUT", "--replace"}, {}, SIGHUP},
      {"import command, SIGTERM", {"import", "big.csv", "B:OUT", "--replace"}, {}, SIGTERM},
      // The menu's combine puts its output in place before its next prompt.
      {"menu combine, SIGTERM", {}, {"5", "B:BIG", "B:BIG", "B:OUT", "1"}, SIGTERM},
      {"menu combine, SIGINT", {}, {"5", "B:BIG", "B:BIG", "B:OUT", "1"}, SIGINT},
  };
  TempDir disk;
  disk.write("B/BIG.TXT", big_data_file());
  disk.write("B/BIG.DCT", testsupport::as_written("POP\nAREA\nHOUSES\nFARMS\n"));
  ASSERT_EQ(testsupport::run_program(DATAUTIL_BIN, {"export", "B:BIG", "big.csv"}, disk.path(), "").status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_output(disk);
    FolderHeld held(disk / "B");
    testsupport::Process child(DATAUTIL_BIN, c.args, disk.path());
    if (c.args.empty()) {
      // Its screen shows each record matched: once the first one shows, the
      // test reads no more and the pass waits on the full screen.
      child.type(c.replies);
      ASSERT_TRUE(child.wait_for("MATCHED\n"));
      ASSERT_TRUE(has_temporary(disk));
    } else {
      for (int waited = 0; !has_temporary(disk); ++waited) {
        ASSERT_LT(waited, 20000) << "no temporary file";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    child.signal(c.signal);
    held.release();
    EXPECT_EQ(child.finish(), 1) << child.err;
    if (c.args.empty()) {
      EXPECT_EQ(child.out.substr(child.out.size() - 9), "\n*Break*\n");
    } else {
      EXPECT_EQ(child.err, "datautil: interrupted\n");
    }
    EXPECT_EQ(disk.names("B"), (std::vector<std::string>{"BIG.DCT", "BIG.TXT", "OUT.DCT", "OUT.TXT"}));
    // Compared whole, shown only by size: a replaced output is megabytes.
    const std::string data = disk.read("B/OUT.TXT");
    const std::string dictionary = disk.read("B/OUT.DCT");
    EXPECT_TRUE(data == kOldData) << data.size() << " bytes";
    EXPECT_TRUE(dictionary == kOldDictionary) << dictionary.size() << " bytes";
  }
}

}  // namespace

TEST(BreakInAPass, AnImportWaitingForItsInputEndsAtOnce) {
  TempDir disk;
  disk.mkdir("B");
  testsupport::Process child(DATAUTIL_BIN, {"import", "-", "B:NEW"}, disk.path());
  // Some rows, and the input left open: the import waits for more.
  child.type("code,POP\n01001,5\n01002,6\n");
  for (int waited = 0; !has_temporary(disk); ++waited) {
    ASSERT_LT(waited, 20) << "no temporary file";
    child.wait_for("not shown", 1);
  }
  child.signal(SIGINT);
  // Its outputs close when it ends, with its input still open.
  child.wait_for("not shown", 20);
  EXPECT_EQ(child.err, "datautil: interrupted\n");
  EXPECT_EQ(child.finish(), 1);
  EXPECT_EQ(disk.names("B"), std::vector<std::string>{});
}

TEST(BreakInAPass, ARunWaitingForAnotherRunsFolderLockEndsAtOnce) {
  TempDir disk;
  disk.write("A/CITY.TXT", testsupport::as_written("01001, 1 , 5 \n01003, 1 , 7 \n"));
  disk.write("A/CITY.DCT", testsupport::as_written("POP\n"));
  disk.mkdir("B");
  // Another run putting a data set in place in B holds the folder alone.
  const int folder = open((disk / "B").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  testsupport::Process child(DATAUTIL_BIN, {"subset", "A:CITY", "B:OUT"}, disk.path());
  // Once both files are under their temporary names, the pair waits for the
  // folder.
  for (int waited = 0; disk.names("B").size() < 2; ++waited) {
    ASSERT_LT(waited, 20000) << "no temporary files";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  child.signal(SIGTERM);
  child.wait_for("not shown", 20);
  EXPECT_EQ(child.err, "datautil: interrupted\n");
  close(folder);
  EXPECT_EQ(child.finish(), 1);
  EXPECT_EQ(disk.names("B"), std::vector<std::string>{});
}
