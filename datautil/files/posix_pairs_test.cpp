// A data set's two files put in place together on the host disk, with real
// processes: renames that fail, runs killed in the middle of a step (the
// step hook ends the process at its Nth operation), and the leftovers of
// killed runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datautil/files/error_codes.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/host_folder_fixture.h"

namespace datautil {
namespace {

namespace fs = std::filesystem;

constexpr char kOldData[] = "old data";
constexpr char kOldNames[] = "old names";
constexpr char kNewData[] = "the new data file";
constexpr char kNewNames[] = "the new names";

// The hook that does `act` at the `nth` operation of kind `what`.
StepHook at(std::string what, int nth, std::function<ErrorCode()> act) {
  auto seen = std::make_shared<int>(0);
  return [=](std::string_view step) { return step == what && ++*seen == nth ? act() : kOk; };
}
StepHook fail_at(std::string what, int nth, ErrorCode code) {
  return at(std::move(what), nth, [code] { return code; });
}
StepHook kill_at(std::string what, int nth) {
  return at(std::move(what), nth, [] {
    ::raise(SIGKILL);
    return kOk;
  });
}

class PairSteps : public InHostFolder {
 protected:
  void SetUp() override {
    InHostFolder::SetUp();
    // Open to every user: a test runs a process as another.
    fs::permissions(root(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::create_directory("B");
  }

  static std::set<std::string> hidden() {
    std::set<std::string> out;
    for (const std::string& name : names("B"))
      if (name.starts_with(".")) out.insert(name);
    return out;
  }
  static void put_old_pair() {
    put("B/OUT.TXT", kOldData);
    put("B/OUT.DCT", kOldNames);
  }

  // Writes the new pair of B:OUT under its temporaries, both closed.
  static void write_pair(Disk& disk, std::unique_ptr<NewFile>& data, std::unique_ptr<NewFile>& names) {
    const auto write = [&](const char* name, std::string_view text, std::unique_ptr<NewFile>& file) {
      FileSpec spec;
      ASSERT_TRUE(parse_file_spec(name, spec));
      ASSERT_EQ(disk.create(spec, {}, file), kOk);
      ASSERT_EQ(file->write(text.data(), text.size()), kOk);
      ASSERT_EQ(file->flush(), kOk);
      ASSERT_EQ(file->close(), kOk);
    };
    write("B:OUT.TXT", kNewData, data);
    write("B:OUT.DCT", kNewNames, names);
  }

  // The new pair placed by a disk with `hook`: the code of place_pair, the
  // outputs discarded after it.
  static ErrorCode place_new_pair(StepHook hook, const std::function<void()>& meanwhile = {}) {
    std::unique_ptr<Disk> disk = make_host_disk(std::move(hook));
    std::unique_ptr<NewFile> data, names;
    write_pair(*disk, data, names);
    if (meanwhile) meanwhile();
    const ErrorCode code = disk->place_pair(*data, *names);
    data->discard();
    names->discard();
    return code;
  }

  // Runs `body` in a child process that ends with its result; the status
  // that waitpid gives.
  // Runs `body` in a child process: the status that waitpid gives. The
  // child is held until the test ends.
  int in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return ended_.emplace_back(pid).status();
  }

  // A later run's first look at the drive.
  static void later_run() {
    std::vector<FileSpec> listed;
    ASSERT_EQ(make_host_disk()->list('B', listed), kOk);
  }

 private:
  std::vector<EndedChild> ended_;
};

TEST_F(PairSteps, ARenameThatFailsPutsTheOldPairBack) {
  struct Case {
    const char* what;
    StepHook hook;
    std::function<void()> meanwhile;
    ErrorCode code;
  } cases[] = {
      {"an I/O error at the dictionary's rename", fail_at("rename", 2, kDeviceIoError), {}, kDeviceIoError},
      {"the dictionary's name became a folder",
       {},
       [] {
         fs::remove("B/OUT.DCT");
         fs::create_directory("B/OUT.DCT");
       },
       kBadFileNumber},
      {"a failed flush of the folder after both renames", fail_at("folder flush", 2, kDeviceIoError), {},
       kDeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_old_pair();
    EXPECT_EQ(place_new_pair(c.hook, c.meanwhile), c.code);
    EXPECT_EQ(bytes("B/OUT.TXT"), kOldData);
    if (fs::is_regular_file("B/OUT.DCT")) {
      EXPECT_EQ(bytes("B/OUT.DCT"), kOldNames);
    }
    EXPECT_EQ(hidden(), std::set<std::string>{});
    fs::remove_all("B/OUT.DCT");
  }
}

TEST_F(PairSteps, ADictionaryOfAnotherOwnerInAStickyFolderLeavesTheOldPairWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: the run and the dictionary's owner must be two other users";
  const uid_t runner = 65534;
  const uid_t other = 65533;
  fs::permissions("B", fs::perms::all | fs::perms::sticky_bit);
  put_old_pair();
  ASSERT_EQ(::chown("B/OUT.TXT", runner, runner), 0);
  ASSERT_EQ(::chown("B/OUT.DCT", other, other), 0);
  ASSERT_EQ(::chmod("B/OUT.DCT", 0666), 0);  // writable by the run: only the rename is refused
  const int status = in_child([&] {
    if (::setgid(runner) != 0 || ::setuid(runner) != 0) return 99;
    return static_cast<int>(place_new_pair({}));
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kDiskWriteProtect);
  EXPECT_EQ(bytes("B/OUT.TXT"), kOldData);
  EXPECT_EQ(bytes("B/OUT.DCT"), kOldNames);
  EXPECT_EQ(hidden(), std::set<std::string>{});
}

TEST_F(PairSteps, ARunKilledInAStepIsCompletedOrUndoneByTheNextRun) {
  struct Case {
    const char* what;
    const char* step;
    int nth;
    bool completed;  // the new pair in place after the next run, else the old
  } cases[] = {
      {"before its commit record", "record", 1, false},
      {"at the data file's rename", "rename", 1, true},
      {"at the dictionary's rename", "rename", 2, true},
      {"at the flush of the folder after the renames", "folder flush", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_old_pair();
    const int status = in_child([&] { return static_cast<int>(place_new_pair(kill_at(c.step, c.nth))); });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    if (c.step == std::string("rename") && c.nth == 2) {
      // The new data file beside the old dictionary, until a run repairs it.
      EXPECT_EQ(bytes("B/OUT.TXT"), kNewData);
      EXPECT_EQ(bytes("B/OUT.DCT"), kOldNames);
      EXPECT_TRUE(fs::exists("B/.DATAUTIL.PAIR"));
    }
    later_run();
    EXPECT_EQ(bytes("B/OUT.TXT"), c.completed ? kNewData : kOldData);
    EXPECT_EQ(bytes("B/OUT.DCT"), c.completed ? kNewNames : kOldNames);
    EXPECT_EQ(hidden(), std::set<std::string>{});
  }
}

TEST_F(PairSteps, AStepThatCannotBeCompletedYetKeepsItsFilesForALaterRun) {
  put_old_pair();
  in_child([&] { return static_cast<int>(place_new_pair(kill_at("rename", 2))); });
  // The old dictionary's name became a folder: the step cannot end now.
  fs::remove("B/OUT.DCT");
  fs::create_directory("B/OUT.DCT");
  later_run();
  EXPECT_TRUE(fs::exists("B/.DATAUTIL.PAIR"));
  EXPECT_EQ(hidden().size(), 3u);  // the record, the new dictionary and the old data file
  fs::remove("B/OUT.DCT");
  later_run();
  EXPECT_EQ(bytes("B/OUT.TXT"), kNewData);
  EXPECT_EQ(bytes("B/OUT.DCT"), kNewNames);
  EXPECT_EQ(hidden(), std::set<std::string>{});
}

TEST_F(PairSteps, ReadersAndWritersRepairAStepBeforeTheyLookFurther) {
  // Whatever the next run does in the folder, it sees the whole new pair.
  const std::function<void(Disk&)> runs[] = {
      [](Disk& disk) {
        FileSpec spec;
        parse_file_spec("B:OUT.DCT", spec);
        std::unique_ptr<HostFile> file;
        ASSERT_EQ(disk.open_read(spec, file), kOk);
        char buffer[64];
        std::size_t got = 0;
        ASSERT_EQ(file->read(buffer, sizeof buffer, got), kOk);
        EXPECT_EQ(std::string(buffer, got), kNewNames);
      },
      [](Disk& disk) {
        std::unique_ptr<FolderLock> lock;
        ASSERT_EQ(disk.lock('B', LockKind::kShared, lock), kOk);
      },
      [](Disk& disk) {
        FileSpec spec;
        parse_file_spec("B:OTHER.TXT", spec);
        std::unique_ptr<NewFile> file;
        ASSERT_EQ(disk.create(spec, {}, file), kOk);
      },
  };
  for (const auto& run : runs) {
    put_old_pair();
    in_child([&] { return static_cast<int>(place_new_pair(kill_at("rename", 2))); });
    ASSERT_TRUE(fs::exists("B/.DATAUTIL.PAIR"));
    run(*make_host_disk());
    EXPECT_EQ(bytes("B/OUT.TXT"), kNewData);
    EXPECT_FALSE(fs::exists("B/.DATAUTIL.PAIR"));
  }
}

TEST_F(PairSteps, LeftoversOfKilledRunsGoAndNothingElseDoes) {
  // A run killed while it writes: its temporary, locked by it while it ran.
  const int status = in_child([] {
    std::unique_ptr<Disk> disk = make_host_disk();
    FileSpec spec;
    parse_file_spec("B:OUT.TXT", spec);
    std::unique_ptr<NewFile> file;
    if (disk->create(spec, {}, file) != kOk) return 1;
    file->write("partial", 7);
    ::raise(SIGKILL);
    return 2;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  std::set<std::string> left = hidden();
  ASSERT_EQ(left.size(), 1u);
  const std::string killed = *left.begin();
  const std::string dead = killed.substr(killed.rfind('.') + 1);  // the killed run's process id
  const std::string alive = std::to_string(::getpid());
  const std::set<std::string> kept = {
      ".OUT.DCT." + alive,           // just made by a run that has not locked it yet
      ".NAMES." + dead,              // held by a running process
      ".NOTES",                      // not of this program's forms
      ".OUT.TXT.x" + dead,
      ".OUT.TXT." + dead + ".2.1",
      ".OUT.TXT." + dead + ".0",
  };
  for (const std::string& name : kept) put("B/" + name, "x");
  put("B/.OUT.TXT." + dead + ".2", "x");  // another leftover of the killed run
  // With a count that is the killed run's id too: a short id makes the name
  // read as NAMES.<id> as well, and both readings name the killed run.
  put("B/.NAMES." + dead + "." + dead, "x");
  const int held = ::open(("B/.NAMES." + dead).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::unique_ptr<Disk> disk = make_host_disk();
  std::unique_ptr<FolderLock> lock;
  ASSERT_EQ(disk->lock('B', LockKind::kExclusive, lock), kOk);
  ::close(held);
  EXPECT_EQ(hidden(), kept);
}

}  // namespace
}  // namespace datautil
