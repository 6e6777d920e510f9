// The command line of datautil: --help and --version alone, every other
// argument refused before anything is shown or touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project_version.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::run_program;
using testsupport::TempDir;

TEST(DatautilOptions, HelpIsAShortUsageThatNamesTheManualPage) {
  TempDir disk;
  auto r = run_program(DATAUTIL_BIN, {"--help"}, disk.path(), "7\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: datautil\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("datautil(1)"), std::string::npos);
  EXPECT_EQ(r.out.find("MASTER MENU"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST(DatautilOptions, VersionIsTheProjectVersion) {
  TempDir disk;
  auto r = run_program(DATAUTIL_BIN, {"--version"}, disk.path(), "7\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("datautil ") + kProjectVersion + "\n");
  EXPECT_EQ(r.err, "");
}

TEST(DatautilOptions, AnyOtherArgumentIsRefusedWithOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {{{"-h"}, "-h"},
                                   {{"--helpx"}, "--helpx"},
                                   {{"A:"}, "A:"},
                                   {{""}, ""},
                                   {{"--help", "extra"}, "extra"},
                                   {{"--version", "--help"}, "--help"},
                                   {{"x", "--help"}, "x"}};
  for (const auto& c : cases) {
    TempDir disk;
    disk.mkdir("A");
    auto r = run_program(DATAUTIL_BIN, c.args, disk.path(), "7\n");
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_EQ(r.out, "") << c.named;
    EXPECT_EQ(r.err, "datautil: unknown argument \"" + c.named +
                         "\"; it takes no arguments but --help or --version\n");
  }
}
