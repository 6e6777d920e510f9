// Every request that writes, run as a process of its own on the host disk in
// a real folder and killed (SIGKILL) at each of its host operations in turn,
// for every operation of a clean run: after one later run in the folder,
// each data set is wholly the old one or wholly the new one, every other
// output the old file or the new, and no temporary file or commit record is
// left. The menu's requests replace older outputs; the CSV commands write
// new ones. A signal that a command gets once its renames have begun changes
// nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datautil/commands/command_line.h"
#include "datautil/commands/command_shell.h"
#include "datautil/console/break_note.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/host_folder_fixture.h"
#include "datautil/files/host_paths.h"
#include "datautil/request_scenarios.h"

namespace datautil {
namespace {

namespace fs = std::filesystem;

// What the outputs held before the run.
const std::map<std::string, std::string> kOlder = {
    {"B:OUT.TXT", "older data"}, {"B:OUT.DCT", "older names"}, {"B:BOTH.TXT", "older data"},
    {"B:BOTH.DCT", "older names"}, {"B:NAMES", "older copy"},
};

// The files of the folder: "B:NAME" for those of a drive, the path for the
// others; those whose names begin with "." apart.
struct Folder {
  std::map<std::string, std::string> files;
  std::vector<std::string> hidden;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Folder look() {
  Folder folder;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const std::string parent = entry.path().parent_path().filename().string();
    if (name.starts_with(".")) {
      folder.hidden.push_back(entry.path().string());
    } else {
      folder.files[parent == "." ? name : parent + ":" + name] = read_file(entry.path());
    }
  }
  return folder;
}

void put_all(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    const fs::path path = name.size() > 2 && name[1] == ':' ? fs::path(name.substr(0, 1)) / name.substr(2) : fs::path(name);
    std::ofstream(path, std::ios::binary) << bytes;
  }
}

// A run: the menu with a scenario's replies, or a command's words.
struct Writer {
  const char* what;
  const Scenario* menu;
  std::vector<const char*> words;
  std::vector<std::string> data_sets;  // base names
  std::vector<std::string> outputs;    // other outputs
  bool later_writes = false;           // the next run in its folder writes there too
};

int run_in_child(const Writer& run, StepHook hook) {
  std::unique_ptr<Disk> disk = make_host_disk(hook);
  if (run.menu != nullptr) {
    FakeConsole console(run.menu->replies);
    return run_scenario(console, *disk);
  }
  install_break_note();
  std::vector<const char*> argv = {"datautil"};
  argv.insert(argv.end(), run.words.begin(), run.words.end());
  const CommandLine line = read_command_line(static_cast<int>(argv.size()), argv.data());
  if (line.command == nullptr) return 99;
  std::unique_ptr<HostPaths> paths = make_host_paths(hook);
  FakeConsole out{std::vector<std::string>{}};
  FakeConsole err{std::vector<std::string>{}};
  return run_command(*line.command, out, err, *disk, paths.get());
}

// What the hook does before the host operation `step`, the `count`th of
// the run.
using Act = std::function<void(std::string_view step, std::size_t count)>;

// Runs `run` in a child process, which `act` may end: the child, ended and
// held until the result goes, and the number of host operations of a run
// that ended by itself.
EndedChild in_child(const Writer& run, Act act, std::size_t& operations) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return EndedChild(-1);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    std::size_t count = 0;
    const int status = run_in_child(run, [&](std::string_view step) {
      act(step, ++count);
      return kOk;
    });
    [[maybe_unused]] ssize_t written = ::write(pipe_fds[1], &count, sizeof count);
    ::_exit(status);
  }
  ::close(pipe_fds[1]);
  operations = 0;
  if (::read(pipe_fds[0], &operations, sizeof operations) != sizeof operations) operations = 0;
  ::close(pipe_fds[0]);
  return EndedChild(pid);
}

class KilledRuns : public InHostFolder {
 protected:
  // The folder as every run starts with it.
  static void start(bool older) {
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    fs::create_directory("A");
    fs::create_directory("B");
    put_all(kInputs);
    put_all({{"in.csv", "code,ITEM ONE,ITEM TWO\n10000,5,1.5\n10001,6,2.5\n"}});
    if (older) put_all(kOlder);
  }
};

std::vector<Writer> writers() {
  std::vector<Writer> out;
  for (const Scenario& s : kScenarios) out.push_back({s.what, &s, {}, s.data_sets, s.outputs});
  out.push_back({"import", nullptr, {"import", "in.csv", "B:NEW"}, {"B:NEW"}, {}});
  out.push_back({"export", nullptr, {"export", "B:CITY80", "new.csv", "--replace"}, {}, {"new.csv"}, true});
  return out;
}

TEST_F(KilledRuns, AfterOneLaterRunEveryOutputIsWhollyOldOrWhollyNew) {
  for (const Writer& run : writers()) {
    const bool older = run.menu != nullptr;
    start(older);
    const Folder before = look();
    std::size_t operations = 0;
    const int clean = in_child(run, [](std::string_view, std::size_t) {}, operations).status();
    ASSERT_TRUE(WIFEXITED(clean) && WEXITSTATUS(clean) == 0) << run.what;
    const Folder after = look();
    ASSERT_GT(operations, 0u);
    for (std::size_t n = 1; n <= operations; ++n) {
      SCOPED_TRACE(std::string(run.what) + ": killed at operation " + std::to_string(n));
      start(older);
      std::size_t ignored = 0;
      const Act kill = [n](std::string_view, std::size_t count) {
        if (count == n) ::raise(SIGKILL);
      };
      // Held until the later run has looked at the folder.
      const EndedChild killed_run = in_child(run, kill, ignored);
      const int status = killed_run.status();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      const auto held = [](const Folder& folder, const std::string& name) {
        auto it = folder.files.find(name);
        return it == folder.files.end() ? std::string("(none)") : it->second;
      };
      // A file alone takes its name by one rename.
      const Folder killed = look();
      for (const std::string& name : run.outputs)
        EXPECT_TRUE(held(killed, name) == held(before, name) || held(killed, name) == held(after, name)) << name;
      // The next run: one that looks at both drives, or for a CSV file the
      // next one written there.
      if (run.later_writes) {
        ASSERT_EQ(in_child(run, [](std::string_view, std::size_t) {}, ignored).status(), 0);
      } else {
        std::unique_ptr<Disk> disk = make_host_disk();
        std::vector<FileSpec> names;
        for (char drive : {'A', 'B'}) ASSERT_EQ(disk->list(drive, names), kOk);
      }
      const Folder left = look();
      EXPECT_EQ(left.hidden, std::vector<std::string>{});
      for (const std::string& base : run.data_sets) {
        const std::string pair[2] = {held(left, base + ".TXT"), held(left, base + ".DCT")};
        const bool old_pair = pair[0] == held(before, base + ".TXT") && pair[1] == held(before, base + ".DCT");
        const bool new_pair = pair[0] == held(after, base + ".TXT") && pair[1] == held(after, base + ".DCT");
        EXPECT_TRUE(old_pair || new_pair) << base;
      }
      for (const auto& [name, bytes] : kInputs) EXPECT_EQ(held(left, name), bytes) << name;
    }
  }
}

TEST_F(KilledRuns, ASignalOnceTheRenamesHaveBegunChangesNothing) {
  const Writer writers[] = {
      {"subset", nullptr, {"subset", "B:CITY80", "B:OUT", "--items=1", "--replace"}, {"B:OUT"}, {}},
      {"export", nullptr, {"export", "B:CITY80", "new.csv", "--replace"}, {}, {"new.csv"}},
  };
  for (const Writer& run : writers) {
    start(false);
    std::size_t operations = 0;
    ASSERT_EQ(in_child(run, [](std::string_view, std::size_t) {}, operations).status(), 0);
    const Folder placed = look();
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(run.what) + ", signal " + std::to_string(sig));
      start(true);
      put_all({{"new.csv", "older csv"}});
      // At the first rename: the run goes on to its end.
      const Act signal = [sig, renames = 0](std::string_view step, std::size_t) mutable {
        if (step == "rename" && ++renames == 1) ::raise(sig);
      };
      const int status = in_child(run, signal, operations).status();
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      const Folder left = look();
      for (const std::string& base : run.data_sets)
        for (const char* ext : {".TXT", ".DCT"}) EXPECT_EQ(left.files.at(base + ext), placed.files.at(base + ext));
      for (const std::string& name : run.outputs) EXPECT_EQ(left.files.at(name), placed.files.at(name));
      EXPECT_EQ(left.hidden, std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace datautil
