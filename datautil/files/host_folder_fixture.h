// Tests on the real host: each runs in a new folder of its own under /tmp,
// the working folder while it runs, removed with everything in it after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace datautil {

// A child process that has ended, left unreaped while this lives: as a
// zombie it keeps its process id, the one in the names of the temporaries
// it left, so that no new process gets that id while a test looks at what
// the child left. The host disk takes a zombie for a process that no longer
// runs.
class EndedChild {
 public:
  // Waits for `pid` to end.
  explicit EndedChild(pid_t pid) : pid_(pid) {
    siginfo_t info{};
    while (::waitid(P_PID, pid, &info, WEXITED | WNOWAIT) != 0) {
      if (errno != EINTR) {
        pid_ = -1;
        return;
      }
    }
    // The status as waitpid gives it.
    status_ = info.si_code == CLD_EXITED ? W_EXITCODE(info.si_status, 0) : W_EXITCODE(0, info.si_status);
  }
  EndedChild(EndedChild&& other) noexcept
      : pid_(std::exchange(other.pid_, -1)), status_(other.status_) {}
  EndedChild(const EndedChild&) = delete;
  EndedChild& operator=(const EndedChild&) = delete;
  EndedChild& operator=(EndedChild&&) = delete;
  ~EndedChild() {
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  int status() const { return status_; }

 private:
  pid_t pid_;
  int status_ = -1;
};

class InHostFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/du_host_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    namespace fs = std::filesystem;
    fs::current_path(old_);
    // Folders that a test made unwritable are opened up again first.
    for (auto& entry : fs::recursive_directory_iterator(root_))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  const std::filesystem::path& root() const { return root_; }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names in `folder`.
  static std::set<std::string> names(const std::string& folder) {
    std::set<std::string> out;
    for (auto& entry : std::filesystem::directory_iterator(folder)) out.insert(entry.path().filename().string());
    return out;
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path old_;
};

}  // namespace datautil
