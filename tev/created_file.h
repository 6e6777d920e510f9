// A file this run created and has not finished: removed again at every early
// end of the run that unwinds past it (a fatal error, a failed write), unless
// it was kept. A signal that ends the run removes it through the host.
#pragma once

#include <string>
#include <utility>

#include "tev/host_files.h"

namespace tev {

class CreatedFile {
 public:
  CreatedFile(FileSystem& files, std::string name) : files_(files), name_(std::move(name)) {}
  ~CreatedFile() {
    if (!kept_) (void)files_.remove(name_);  // nothing more can be done at an end
  }
  CreatedFile(const CreatedFile&) = delete;
  CreatedFile& operator=(const CreatedFile&) = delete;

  const std::string& name() const { return name_; }
  // The file stays, under its name, also when a signal ends the run.
  void keep() {
    if (!kept_) files_.keep_created();
    kept_ = true;
  }
  // The file has been renamed into place: nothing of this name is left to keep.
  void renamed() { kept_ = true; }

 private:
  FileSystem& files_;
  std::string name_;
  bool kept_ = false;
};

}  // namespace tev
