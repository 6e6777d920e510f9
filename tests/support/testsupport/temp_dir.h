// A temporary folder for a test's fixture disk, removed with everything in it.
#pragma once

#include <string>
#include <vector>

#include "testsupport/as_written.h"

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes `bytes` to `name` (folders on the way are created).
  void write(const std::string& name, const std::string& bytes) const;
  // The whole content of `name`; throws when it cannot be read.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  void mkdir(const std::string& name) const;
  // The names in folder `name` (the folder itself when empty), sorted.
  std::vector<std::string> names(const std::string& name = "") const;

 private:
  std::string path_;
};

}  // namespace testsupport
