// Subset output on a disk in memory that becomes write-protected part way
// through the request, which a real disk cannot be made to do on demand.
#include "datautil/subset/subset_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/shell_fixture.h"
#include "datautil/files/control.h"

namespace datautil {
namespace {

const std::string kNotice = "DISK TO RECEIVE OUTPUT FILE IS WRITE PROTECTED.\nHIT RETURN TO CONTINUE.\n";

// A console that calls `hook` after every reply.
struct HookedConsole : FakeConsole {
  std::function<void()> hook;
  void read_line(int column, std::string& line) override {
    FakeConsole::read_line(column, line);
    if (hook) hook();
  }
};

struct LateProtection : ::testing::Test {
  HookedConsole console;
  FakeDisk disk;
  WiredShell wired{console, disk};
  Shell& shell = wired.shell;
  DataSetState data;
  SubsetState state;
  void SetUp() override {
    disk.put("POP.TXT", as_written("01001, 0 , 5 \n"));
    disk.put("POP.DCT", as_written("TOTAL\n"));
    for (const char* reply : {"POP", "OUT", "N", "N", "", ""}) console.add_reply(reply);
  }
  // Protects the disk after the reply to the prompt that `out` then ends with.
  void protect_after(std::string prompt) {
    console.hook = [this, prompt] {
      if (console.out.ends_with(prompt)) disk.drive().write_protected = true;
    };
  }
};

TEST_F(LateProtection, ARecordsFileThatCannotBeWrittenEndsTheRequestBeforeTheCount) {
  protect_after("DO YOU WISH TO SELECT A SUBSET OF ITEMS (YES/NO) ? : N");
  EXPECT_THROW(produce_subset(shell, data, state), ReturnToMenu);
  EXPECT_TRUE(console.out.ends_with("\n01001 SELECTED\nERROR  70 \n")) << console.out;
}

TEST_F(LateProtection, AnOutputDictionaryThatCannotBeCreatedGivesTheNotice) {
  protect_after("OUT.TXT\nHIT RETURN TO CONTINUE.");
  produce_subset(shell, data, state);
  EXPECT_TRUE(console.out.ends_with(" 1  RECORDS PLACED IN OUTPUT FILE : OUT.TXT\nHIT RETURN TO CONTINUE.\nERROR  70 \n" +
                                    kNotice))
      << console.out;
  // The data file that waited for it is not put in place either.
  EXPECT_FALSE(disk.exists("OUT.DCT"));
  EXPECT_FALSE(disk.exists("OUT.TXT"));
  EXPECT_TRUE(disk.temporaries().empty());
}

}  // namespace
}  // namespace datautil
