// Tests on the real host: each runs in a new folder of its own under /tmp,
// the working folder while it runs, removed with everything in it after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace datautil {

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
