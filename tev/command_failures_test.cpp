// Failures of the host during the commands, stood in by memory files.
#include <gtest/gtest.h>

#include "testsupport/library_builder.h"
#include "tev/command_line.h"
#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::end_status;
using testing::TestRun;
using tevtest::LibraryBuilder;
using tevtest::padded;

int run_tev(TestRun& t, std::vector<std::string> args) {
  return end_status([&] { run_command_line(t.run, args); });
}

std::string two_members() {
  return LibraryBuilder(1)
      .member(1, 0x00, "A       TXT", std::string(300, 'a'))
      .member(2, 0x00, "B       TXT", "bee")
      .build();
}

TEST(UpdateFailureTest, ShortAppendIsFatalAndLeavesTheDirectory) {
  TestRun t;
  const std::string original = two_members();
  auto lib = t.files.add("lib", original);
  t.files.add("c.txt", std::string(1000, 'c'));
  lib->write_limit = original.size() + 200;
  EXPECT_EQ(run_tev(t, {"u", "lib", "c.txt"}), 1);
  EXPECT_EQ(t.messages(), "Adding new file c.txt\nTEV: write error (fcopy)\n");
  EXPECT_EQ(lib->bytes.substr(0, 128), original.substr(0, 128));
}

TEST(UpdateFailureTest, ReadErrorOfTheSourceIsFatal) {
  TestRun t;
  auto lib = t.files.add("lib", two_members());
  t.files.add("c.txt", "c")->read_fails = true;
  EXPECT_EQ(run_tev(t, {"u", "lib", "c.txt"}), 1);
  EXPECT_EQ(t.messages(), "Adding new file c.txt\nTEV: read error (fcopy)\n");
}

TEST(UpdateFailureTest, ShortDirectoryWriteAtTheEndIsFatal) {
  TestRun t;
  auto lib = t.files.add("lib", two_members());
  lib->write_limit = 64;
  EXPECT_EQ(run_tev(t, {"u", "lib"}), 1);
  EXPECT_EQ(t.messages(), "TEV: Can't write directory - library may be botched\n");
}

TEST(ExtractFailureTest, ShortWriteOfTheOutputIsFatal) {
  TestRun t;
  t.files.add("lib", two_members());
  t.files.add("a.txt", "")->write_limit = 200;
  EXPECT_EQ(run_tev(t, {"e", "lib"}), 1);
  EXPECT_EQ(t.messages(), "Extracting a.txt\nTEV: write error (acopy)\n");
  EXPECT_EQ(t.files.files["a.txt"]->bytes, std::string(200, 'a'));
}

TEST(ExtractFailureTest, FailingConsoleIsFatalForPrint) {
  TestRun t;
  t.files.add("lib", two_members());
  t.console.sink.limit = 10;
  EXPECT_EQ(run_tev(t, {"p", "lib"}), 1);
  EXPECT_EQ(t.messages(), "Extracting a.txt\nTEV: write error (acopy)\n");
}

TEST(ExtractFailureTest, PrintWritesEveryMemberToOneConsole) {
  TestRun t;
  t.files.add("lib", two_members());
  EXPECT_EQ(run_tev(t, {"p", "lib"}), -1);
  EXPECT_EQ(t.console.shown(), padded(std::string(300, 'a')) + padded("bee"));
}

TEST(ReorganizeFailureTest, ShortWriteOfTheTemporaryLibraryIsFatal) {
  TestRun t("4\r");
  const std::string original = two_members();
  t.files.add("lib", original);
  t.files.add("lib.tmp", "")->write_limit = 128 + 200;
  EXPECT_EQ(run_tev(t, {"r", "lib"}), 1);
  EXPECT_NE(t.messages().find("Copying: A       .TXT\nTEV: write error (copyentry)\n"), std::string::npos);
  EXPECT_EQ(t.files.files["lib"]->bytes, original);
  EXPECT_TRUE(t.files.exists("lib.tmp"));
}

TEST(ReorganizeFailureTest, FailedRenameLeavesTheLibraryAndNamesTheNewOne) {
  TestRun t("8\r");
  const std::string original = two_members();
  t.files.add("lib", original);
  t.files.rename_fails = true;
  EXPECT_EQ(run_tev(t, {"r", "lib"}), 1);
  const std::string messages = t.messages();
  EXPECT_EQ(messages.substr(messages.rfind("TEV:")), "TEV: Can't replace library - new one left in lib.tmp\n");
  EXPECT_EQ(t.files.files["lib"]->bytes, original);
  EXPECT_EQ(t.files.files["lib.tmp"]->bytes.size(), (2 + 3 + 1) * 128u);
}

}  // namespace
}  // namespace tev
