// Every command run on a host that fails from its Nth operation on, for every
// N: whatever the step that fails, each name holds its old file or the whole
// new one, and no temporary file is left behind (but the new library that a
// failed rename leaves, as its message says).
#include <gtest/gtest.h>

#include <map>

#include "testsupport/library_builder.h"
#include "testsupport/squeezer.h"
#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::run_tev;
using testing::TestRun;
using tevtest::LibraryBuilder;
using tevtest::padded;

using Members = std::map<std::string, std::string>;  // stored name: data

// The active members of a library file and their data, read as t and e
// would; "broken" when a member lies outside the file.
Members members_of(const std::string& bytes) {
  Members found;
  if (bytes.size() < 128) return {{"broken", ""}};
  auto word = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  const std::size_t slots = word(14) * 4;
  for (std::size_t k = 1; k < slots && (k + 1) * 32 <= bytes.size(); ++k) {
    if (bytes[k * 32] != '\0') continue;
    const std::size_t start = word(k * 32 + 12) * 128, size = word(k * 32 + 14) * 128;
    if (start + size > bytes.size()) return {{"broken", ""}};
    found[bytes.substr(k * 32 + 1, 11)] = bytes.substr(start, size);
  }
  return found;
}

struct Sweep {
  const char* what;
  std::vector<std::string> args;
  const char* keys;
  bool library_exists;
};

// A library of three members (one squeezed), a file to add and a user's
// file that e replaces.
void set_up(TestRun& t, const Sweep& sweep) {
  if (sweep.library_exists) {
    t.files.add("lib", LibraryBuilder(2)
                           .member(1, 0x00, "A       TXT", std::string(300, 'a'))
                           .member(2, 0x00, "B       TXT", "bee")
                           .member(3, 0x00, "S       TQT", tevtest::squeeze(std::string(500, 's') + "queezed", "S.TXT"))
                           .build());
  }
  t.files.add("c.txt", std::string(200, 'c'));
  t.files.add("a.txt", "the user's own a.txt");
}

std::map<std::string, std::string> contents(TestRun& t) {
  std::map<std::string, std::string> bytes;
  for (const auto& [name, file] : t.files.files) bytes[name] = file->bytes;
  return bytes;
}

TEST(FaultSweepTest, EveryFailingOperationLeavesOldOrWholeFiles) {
  const Sweep sweeps[] = {
      {"u", {"u", "lib", "c.txt"}, "", true},
      {"u new", {"u", "lib", "c.txt"}, "4\r", false},
      {"e", {"e", "lib"}, "", true},
      {"e -x", {"-x", "e", "lib"}, "", true},
      {"d", {"d", "lib", "b.txt"}, "", true},
      {"r", {"r", "lib"}, "8\r", true},
  };
  for (const Sweep& sweep : sweeps) {
    TestRun before;
    set_up(before, sweep);
    const auto old_files = contents(before);
    TestRun whole(sweep.keys);
    set_up(whole, sweep);
    ASSERT_EQ(run_tev(whole, sweep.args), 0) << sweep.what << whole.messages();
    const auto new_files = contents(whole);
    const std::size_t operations = whole.files.journal.operations;

    for (std::size_t n = 1; n <= operations; ++n) {
      TestRun t(sweep.keys);
      set_up(t, sweep);
      t.files.journal.fail_from = n;
      EXPECT_EQ(run_tev(t, sweep.args), 1) << sweep.what << " " << n;
      const std::string messages = t.messages();
      const bool rename_failed = messages.find("Can't replace library - new one left in .lib.tmp") != std::string::npos;
      for (const auto& [name, file] : t.files.files) {
        const std::string& bytes = file->bytes;
        if (name == ".lib.tmp" && rename_failed) {
          EXPECT_EQ(bytes, new_files.at("lib")) << sweep.what << " " << n;
          continue;
        }
        ASSERT_TRUE(old_files.count(name) || new_files.count(name))
            << sweep.what << " " << n << " left " << name << "\n" << messages;
        if (name != "lib") {
          const bool old_or_new = (old_files.count(name) && bytes == old_files.at(name)) ||
                                  (new_files.count(name) && bytes == new_files.at(name));
          EXPECT_TRUE(old_or_new) << sweep.what << " " << n << " " << name;
          continue;
        }
        // u appends before its directory points at the data: a failure
        // then cuts the data off again, so the library is as it was.
        if (sweep.library_exists && sweep.args[0] == "u" && messages.find("(fcopy)") != std::string::npos) {
          EXPECT_EQ(bytes, old_files.at(name)) << sweep.what << " " << n << " " << messages;
          continue;
        }
        // After that, its members are the old or the new ones.
        const Members found = members_of(bytes);
        const bool old_or_new = (old_files.count(name) && found == members_of(old_files.at(name))) ||
                                found == members_of(new_files.at(name)) || (!sweep.library_exists && found.empty());
        EXPECT_TRUE(old_or_new) << sweep.what << " " << n << " " << messages;
      }
      EXPECT_EQ(t.files.provisional, "") << sweep.what << " " << n;
    }
  }
}

// The new library's directory that cannot be written leaves the library as
// it was, says so, and takes the temporary library with it.
TEST(FaultSweepTest, FailedNewDirectoryOfReorganizeLeavesTheLibraryUnchanged) {
  const std::string original =
      LibraryBuilder(1).member(1, 0x00, "A       TXT", std::string(300, 'a')).build();
  const struct {
    std::size_t directory_limit;  // the temporary library's writes fail beyond this size
    const char* at;
  } cases[] = {{64, "at the slot prompt"}, {128 + 384, "after the members"}};
  for (const auto& c : cases) {
    TestRun t("4\r");
    t.files.add("lib", original);
    if (c.directory_limit == 64) {
      t.files.when_created[".lib.tmp"].write_limit = 64;
    } else {
      // The members' copy goes through; the directory written over the
      // first sector at the end is the first failing write.
      t.files.journal.fail_from = 4;  // create, prompt's directory, copy, final directory
    }
    EXPECT_EQ(run_tev(t, {"r", "lib"}), 1) << c.at;
    const std::string messages = t.messages();
    EXPECT_EQ(messages.substr(messages.rfind("TEV:")), "TEV: Can't write new directory - library unchanged\n") << c.at;
    EXPECT_EQ(t.files.files["lib"]->bytes, original);
    EXPECT_FALSE(t.files.exists(".lib.tmp")) << c.at;
  }
}

}  // namespace
}  // namespace tev
