// The order in which u, d and r write, flush to the disk and rename: data
// is durable before a directory points at it, and a new library is whole on
// the disk before it replaces the old one, so a crash at any point leaves the
// old library or the new one, complete.
#include <gtest/gtest.h>

#include "testsupport/library_builder.h"
#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::run_tev;
using testing::TestRun;
using tevtest::LibraryBuilder;

using Journal = std::vector<std::string>;

// A directory sector and a member of 3 sectors: 512 bytes.
std::string one_member() { return LibraryBuilder(1).member(1, 0x00, "A       TXT", std::string(300, 'a')).build(); }

TEST(DurabilityTest, UpdateFlushesTheDataBeforeTheDirectoryAndTheDirectoryAfter) {
  TestRun t;
  t.files.add("lib", one_member());
  t.files.add("c.txt", std::string(300, 'c'));
  EXPECT_EQ(run_tev(t, {"u", "lib", "c.txt"}), 0);
  EXPECT_EQ(t.files.journal.entries, (Journal{"write lib 512+384", "sync lib", "write lib 0+128", "sync lib"}));
}

TEST(DurabilityTest, UpdateOfANewLibrary) {
  TestRun t("4\r");
  t.files.add("c.txt", "c");
  EXPECT_EQ(run_tev(t, {"u", "lib", "c.txt"}), 0);
  // The slot prompt's empty directory and the member, then the directory.
  EXPECT_EQ(t.files.journal.entries,
            (Journal{"create lib", "write lib 0+256", "sync lib", "write lib 0+128", "sync lib"}));
}

TEST(DurabilityTest, DeleteFlushesTheDirectoryAfterWritingIt) {
  TestRun t;
  t.files.add("lib", one_member());
  EXPECT_EQ(run_tev(t, {"d", "lib", "a.txt"}), 0);
  EXPECT_EQ(t.files.journal.entries, (Journal{"write lib 0+128", "sync lib"}));
}

TEST(DurabilityTest, ReorganizeFlushesTheNewLibraryBeforeTheRenameAndTheFolderAfter) {
  TestRun t("4\r");
  const std::string original = one_member();
  t.files.add("lib", original);
  EXPECT_EQ(run_tev(t, {"r", "lib"}), 0);
  // The library itself is never written.
  EXPECT_EQ(t.files.journal.entries, (Journal{"create .lib.tmp", "write .lib.tmp 0+512", "write .lib.tmp 0+128",
                                              "sync .lib.tmp", "rename .lib.tmp lib", "sync folder of lib"}));
  EXPECT_EQ(t.files.files["lib"]->bytes, original);
}

// A flush that fails is a failed write: the step after it never happens.
TEST(DurabilityTest, FailedFlushIsFatalAndStopsTheNextStep) {
  const struct {
    std::vector<std::string> args;
    const char* keys;
    const char* failing;  // the file whose flush fails; "folder" for the folder
    const char* message;
    Journal journal;
  } cases[] = {
      {{"u", "lib", "c.txt"},
       "",
       "lib",
       "TEV: write error (fcopy)\n",
       {"write lib 512+128", "sync lib", "truncate lib 512"}},
      {{"d", "lib", "a.txt"},
       "",
       "lib",
       "TEV: Can't write directory - library may be botched\n",
       {"write lib 0+128", "sync lib"}},
      {{"r", "lib"},
       "4\r",
       ".lib.tmp",
       "TEV: write error (copyentry)\n",
       {"create .lib.tmp", "write .lib.tmp 0+512", "write .lib.tmp 0+128", "sync .lib.tmp"}},
      {{"r", "lib"},
       "4\r",
       "folder",
       "TEV: write error (copyentry)\n",
       {"create .lib.tmp", "write .lib.tmp 0+512", "write .lib.tmp 0+128", "sync .lib.tmp", "rename .lib.tmp lib",
        "sync folder of lib"}},
  };
  for (const auto& c : cases) {
    TestRun t(c.keys);
    t.files.add("lib", one_member());
    t.files.add("c.txt", "c");
    const std::string failing = c.failing;
    if (failing == "folder") t.files.folder_sync_fails = true;
    if (failing == "lib") t.files.files["lib"]->sync_fails = true;
    if (failing == ".lib.tmp") t.files.when_created[".lib.tmp"].sync_fails = true;
    EXPECT_EQ(run_tev(t, c.args), 1) << c.args[0] << failing;
    const std::string messages = t.messages();
    EXPECT_EQ(messages.substr(messages.rfind("TEV:")), c.message) << c.args[0] << failing;
    EXPECT_EQ(t.files.journal.entries, c.journal) << c.args[0] << failing;
  }
}

}  // namespace
}  // namespace tev
