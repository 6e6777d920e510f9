// A scratch file for a library that writes only to a path it opens itself
// (libxlsxwriter): a file of no name in the host's temporary folder ($TMPDIR,
// else /tmp), reached by the path of its descriptor, so that nothing of it
// is left however the run ends. Where the host has no unnamed files, a
// hidden name is removed as soon as the file is read back.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace datautil {

class LibraryScratch {
 public:
  // Null with `error` (errno) when none can be made.
  static std::unique_ptr<LibraryScratch> make(int& error);
  ~LibraryScratch();
  LibraryScratch(const LibraryScratch&) = delete;
  LibraryScratch& operator=(const LibraryScratch&) = delete;

  // The path that the library writes.
  const std::string& path() const { return path_; }
  // Reads what the library wrote, from its first byte on: `got` 0 at the
  // end. 0, or the errno of a failure.
  int read(char* buffer, std::size_t size, std::size_t& got);

 private:
  LibraryScratch(int fd, std::string path, bool named) : fd_(fd), path_(std::move(path)), named_(named) {}
  int fd_;
  std::string path_;
  bool named_;           // a hidden name, removed once read back
  bool reading_ = false;
};

}  // namespace datautil
