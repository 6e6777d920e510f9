// datautil as a whole process under hostile set-ups: links at output names,
// signals, a full standard output, too little memory, no drive folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::run_datautil;
using testsupport::TempDir;

namespace {

const std::string kData = as_written("01001, 1 , 5 \n010010, 1 , 7 \n");
const std::string kDictionary = as_written("POP\n");

// datautil started in `cwd`; `options` give its standard output or a limit
// on its memory.
struct Child : testsupport::Process {
  explicit Child(const std::string& cwd, testsupport::StartOptions options = {})
      : Process(DATAUTIL_BIN, {}, cwd, options) {}
};

struct Hostile : ::testing::Test {
  TempDir disk;
  void SetUp() override {
    disk.write("B/CITY80.TXT", kData);
    disk.write("B/CITY80.DCT", kDictionary);
  }
  void link(const std::string& target, const std::string& name) const {
    ASSERT_EQ(symlink(target.c_str(), (disk / name).c_str()), 0);
  }
  void hard_link(const std::string& target, const std::string& name) const {
    ASSERT_EQ(::link((disk / target).c_str(), (disk / name).c_str()), 0);
  }
};

// --- links at output names ---------------------------------------------------

TEST_F(Hostile, ALinkAtAnOutputNameIsARefusedName) {
  disk.write("outside.txt", "KEEP");
  disk.write("B/REF.TXT", as_written("01001 NAME\n010010 NAME\n"));
  struct Case {
    const char* what;
    const char* link;  // held by a link to a file outside the drive
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {"subset output", "B/WEST80.TXT", {"4", "B:CITY80", "B:WEST80", "B:NEW", "N", "N", "", "7"}},
      {"spec save", "B/WEST80.TXT",
       {"4", "B:CITY80", "B:NEW", "YES", "5", "01001", "END", "", "4", "B:WEST80.TXT", "", "6", "7"}},
      {"names output", "B/WEST80", {"6", "B:CITY80", "B:WEST80", "B:NEW", "", "B:REF", "", "7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    link("../outside.txt", c.link);
    auto r = run_datautil(disk.path(), c.replies);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("ERROR  52 \n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Bad file number in"), std::string::npos) << "52 is never fatal";
    EXPECT_EQ(disk.read("outside.txt"), "KEEP");
    EXPECT_EQ(disk.read("B/CITY80.TXT"), kData);
    std::remove((disk / c.link).c_str());
  }
}

TEST_F(Hostile, AnOutputThatLinksToAnInputMustDiffer) {
  struct Case {
    const char* what;
    bool symbolic;
    const char* link;  // a link to B/CITY80.TXT
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {"subset, symbolic link", true, "B/SELF.TXT", {"4", "B:CITY80", "B:SELF"}},
      {"subset, hard link", false, "B/SELF.TXT", {"4", "B:CITY80", "B:SELF"}},
      {"subset, dictionary to data file", false, "B/SELF.DCT", {"4", "B:CITY80", "B:SELF"}},
      {"combine, hard link", false, "B/SELF.TXT", {"5", "B:CITY80", "B:CITY80", "B:SELF"}},
      {"names merge, hard link", false, "B/SELF", {"6", "B:CITY80", "B:SELF"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.symbolic) {
      link("CITY80.TXT", c.link);
    } else {
      hard_link("B/CITY80.TXT", c.link);
    }
    auto r = run_datautil(disk.path(), c.replies);
    EXPECT_NE(r.out.find("OUTPUT FILE MUST DIFFER FROM INPUT FILES.\n"), std::string::npos) << r.out;
    EXPECT_EQ(disk.read("B/CITY80.TXT"), kData);
    std::remove((disk / c.link).c_str());
  }
}

// --- endings -----------------------------------------------------------------

TEST_F(Hostile, SigtermIsABreakThatDropsTheUnfinishedOutput) {
  disk.write("B/OUT.TXT", "the user's file");
  Child child(disk.path());
  child.type({"4", "B:CITY80", "B:OUT"});
  ASSERT_TRUE(child.wait_for("(YES/NO) : "));
  child.signal(SIGTERM);
  EXPECT_EQ(child.finish(), 1);
  EXPECT_EQ(child.out.substr(child.out.size() - 9), "\n*Break*\n");
  // The request did not finish: the name keeps what it held, and the
  // temporary file is gone.
  EXPECT_EQ(disk.read("B/OUT.TXT"), "the user's file");
  EXPECT_EQ(disk.names("B"), (std::vector<std::string>{"CITY80.DCT", "CITY80.TXT", "OUT.TXT"}));
}

TEST_F(Hostile, AFullStandardOutputEndsTheRun) {
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  Child child(disk.path(), {.stdout_fd = full});
  close(full);
  child.type({"4", "B:CITY80", "B:OUT", "N", "N", "", "7"});
  EXPECT_EQ(child.finish(), 1);
  EXPECT_EQ(child.err, "datautil: write error on standard output\n");
  // Nothing was done after the first screen was lost.
  EXPECT_FALSE(disk.exists("B/OUT.TXT"));
}

TEST_F(Hostile, AClosedPipeEndsTheRunTheSameWay) {
  Child child(disk.path());
  ASSERT_TRUE(child.wait_for("ENTER NUMBER : "));
  child.close_output();
  child.type({"4", "B:CITY80", "B:OUT", "N", "N", "", "7"});
  EXPECT_EQ(child.finish(), 1);
  EXPECT_EQ(child.err, "datautil: write error on standard output\n");
}

TEST_F(Hostile, OutOfMemoryNamesTheRoutineThatRanOutOfIt) {
#if defined(SANITIZED_BUILD)
  GTEST_SKIP() << "an address space limit does not hold under the address sanitizer";
#endif
  // One data record of 48 MB on one line under an address space of 96 MB.
  disk.write("B/BIG.TXT", std::string(48 << 20, '1') + "\r\n");
  disk.write("B/REF.TXT", as_written("1 NAME\n"));
  Child child(disk.path(), {.address_space = 96ul << 20});
  child.type({"6", "B:BIG", "B:NAMES", "", "B:REF"});
  EXPECT_EQ(child.finish(), 2);
  EXPECT_NE(child.out.find("ERROR  7 \n\nOut of memory in MERGE NAMES\n"), std::string::npos)
      << child.out.substr(child.out.size() > 300 ? child.out.size() - 300 : 0);
}

TEST_F(Hostile, TooLittleMemoryIsAReportFromTheFirstAllocationOn) {
#if defined(SANITIZED_BUILD)
  GTEST_SKIP() << "an address space limit does not hold under the address sanitizer";
#endif
  // Address space limits from below the least in which the program loads up
  // to one in which the run ends as it should, in steps of 16 KiB: whichever
  // allocation fails first (a static table, the command line, the consoles,
  // the file buffers, a request), the run ends with a report and status 2.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    bool report_on_screen;  // the error trap's report, once there is one
  };
  const Case cases[] = {
      {"menu", {}, "7\n", true},
      {"command", {"files", "B"}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool loaded = false;
    bool reported_before_the_trap = false;
    for (unsigned long limit = 2ul << 20;; limit += 16ul << 10) {
      ASSERT_LT(limit, 64ul << 20) << "never ran whole";
      testsupport::Process child(DATAUTIL_BIN, c.args, disk.path(), {.address_space = limit});
      child.type(c.input);
      const int status = child.finish();
      // Too little for the loader: the program never ran.
      if (!loaded && (status == 127 || status == 128 + SIGSEGV) && child.out.empty()) continue;
      loaded = true;
      if (status == 0) break;
      ASSERT_EQ(status, 2) << limit << " bytes: " << child.err;
      if (child.err == "datautil: out of memory\n") {
        reported_before_the_trap = true;
      } else {
        const std::string& report = c.report_on_screen ? child.out : child.err;
        EXPECT_NE(report.find("ERROR  7 \n\nOut of memory in "), std::string::npos) << limit << " bytes: " << report;
      }
    }
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(reported_before_the_trap);
  }
}

TEST(NoDriveFolders, ALineOnStandardErrorTellsWhereTheDrivesAre) {
  TempDir empty;
  auto r = run_datautil(empty.path(), {"7"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "datautil: no drive folders here; drive A: is the folder A of the folder datautil starts in\n");
  empty.mkdir("a");
  r = run_datautil(empty.path(), {"7"});
  EXPECT_EQ(r.err, "");
}

}  // namespace
