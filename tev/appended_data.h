// Member data that u appends to a library, cut off again when the run ends
// (a fatal error: a full disk, a size limit, a read error) before the
// directory that points at it is written: the appended sectors were never in
// the directory, so the library's bytes are then exactly as they were at the
// start of the run, and the space is returned. The library stays open, and
// locked, until this is done.
#pragma once

#include <cstdint>

#include "tev/host_files.h"

namespace tev {

class AppendedData {
 public:
  // `start`: the library's length before anything is appended.
  AppendedData(Stream& library, std::uint64_t start) : library_(library), start_(start) {}
  ~AppendedData() {
    if (!kept_) (void)library_.truncate(start_);  // nothing more can be done at an end
  }
  AppendedData(const AppendedData&) = delete;
  AppendedData& operator=(const AppendedData&) = delete;

  // The directory is about to point at the data: they stay, whatever follows.
  void keep() { kept_ = true; }

 private:
  Stream& library_;
  std::uint64_t start_;
  bool kept_ = false;
};

}  // namespace tev
