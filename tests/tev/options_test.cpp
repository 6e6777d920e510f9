// --help and --version of tev, each as the only argument; with anything
// else on the line the first word is a command letter as always.
#include <string>
#include <vector>

#include "project_version.h"
#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using OptionsTest = TevTest;

TEST_F(OptionsTest, HelpIsAShortUsageThatNamesTheManualPage) {
  RunResult r = tev({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: tev command library [file ...]\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("tev(1)"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST_F(OptionsTest, VersionIsTheProjectVersion) {
  RunResult r = tev({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("tev ") + kProjectVersion + "\n");
}

TEST_F(OptionsTest, WithMoreWordsOrAnotherSpellingTheUsageTextFollows) {
  const RunResult usage_text = tev({"x", "lib"});
  ASSERT_EQ(usage_text.status, 1);
  const std::vector<std::vector<std::string>> cases = {
      {"--help", "lib"}, {"--version", "lib", "a"}, {"-h"}, {"--versio"}, {"-", "lib"}};
  for (const auto& args : cases) {
    RunResult r = tev(args);
    EXPECT_EQ(r.out, usage_text.out) << args[0];
    EXPECT_EQ(r.status, 1);
  }
}

TEST_F(OptionsTest, AFileNamedLikeAnOptionIsStillAMember) {
  disk.write("--help", "text");
  disk.write("lib", LibraryBuilder(1).build());
  RunResult r = tev({"u", "lib", "--help"});
  EXPECT_EQ(r.out, "Adding new file --help\n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace tevtest
