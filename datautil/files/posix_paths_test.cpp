// The host's paths on a folder of the test's own: an output under a
// temporary in the folder of the file it replaces, put in place by its
// rename; a link followed and kept; a folder refused; a library's writing
// by the temporary's name put in place like the output's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "datautil/files/host_paths.h"

namespace datautil {
namespace {

namespace fs = std::filesystem;

class HostPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/datautil-paths-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string at(const std::string& name) const { return dir_ + "/" + name; }
  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // Writes `text` through the output, then puts it in place.
  static void write_whole(NewFile& file, const std::string& text) {
    ASSERT_EQ(file.write(text.data(), text.size()), kOk);
    ASSERT_EQ(file.flush(), kOk);
    ASSERT_EQ(file.close(), kOk);
    ASSERT_EQ(file.place(), kOk);
    ASSERT_EQ(file.flush_folder(), kOk);
  }

  std::string dir_;
  std::unique_ptr<HostPaths> paths_ = make_host_paths();
};

TEST_F(HostPathsTest, AnOutputReplacesTheFileThroughATemporaryInItsFolder) {
  fs::create_directory(at("real"));
  std::ofstream(at("real/old.csv")) << "old";
  fs::create_symlink("real/old.csv", at("link.csv"));
  std::unique_ptr<NewFile> file;
  int host = 0;
  std::string written;
  ASSERT_EQ(paths_->create_path(at("link.csv"), file, host, written), kOk);
  EXPECT_TRUE(written.starts_with(at("real/.old.csv."))) << written;
  EXPECT_EQ(bytes(at("real/old.csv")), "old");
  write_whole(*file, "new");
  EXPECT_EQ(bytes(at("real/old.csv")), "new");
  EXPECT_TRUE(fs::is_symlink(at("link.csv")));
  EXPECT_FALSE(fs::exists(written));
}

TEST_F(HostPathsTest, WhatALibraryWritesUnderTheTemporarysNameIsPutInPlace) {
  std::unique_ptr<NewFile> file;
  int host = 0;
  std::string written;
  ASSERT_EQ(paths_->create_path(at("book.xlsx"), file, host, written), kOk);
  std::ofstream(written, std::ios::binary | std::ios::trunc) << "PK";
  write_whole(*file, "");
  EXPECT_EQ(bytes(at("book.xlsx")), "PK");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(HostPathsTest, AFolderIsRefusedAndAMissingOneNamed) {
  std::unique_ptr<NewFile> file;
  std::unique_ptr<HostFile> read;
  int host = 0;
  std::string written;
  EXPECT_EQ(paths_->create_path(dir_, file, host, written), kBadFileNumber);
  EXPECT_EQ(host, EISDIR);
  EXPECT_EQ(paths_->open_path(dir_, read, host), kBadFileNumber);
  EXPECT_EQ(host, EISDIR);
  EXPECT_EQ(paths_->create_path(at("none/x.csv"), file, host, written), kFileNotFound);
  EXPECT_EQ(host, ENOENT);
  EXPECT_EQ(paths_->open_path(at("none.csv"), read, host), kFileNotFound);
}

}  // namespace
}  // namespace datautil
