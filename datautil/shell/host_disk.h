// The host's file operations behind one narrow interface, so that tests can
// stand in a disk that is write-protected, full or not ready.
//
// Every operation returns 0 or a datautil error code (error_codes.h): drive
// folder missing 71; no such file 53; refused for permission or a read-only
// file system 70; no space while writing 61; no further file can be created
// 67; I/O error 57; anything else 72.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "datautil/shell/file_spec.h"

namespace datautil {

class HostFile {
 public:
  virtual ~HostFile() = default;
  // Reads up to `size` bytes; `got` is 0 at the end of the file.
  virtual int read(char* buffer, std::size_t size, std::size_t& got) = 0;
  // Writes all `size` bytes or fails.
  virtual int write(const char* buffer, std::size_t size) = 0;
  virtual int close() = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;
  virtual int open_read(const FileSpec& spec, std::unique_ptr<HostFile>& file) = 0;
  // Replaces a file of that name (under its own host name) or creates
  // NAME.EXT in upper case.
  virtual int create(const FileSpec& spec, std::unique_ptr<HostFile>& file) = 0;
  virtual int remove(const FileSpec& spec) = 0;
  // Every regular file of the drive whose host name is an 8 + 3 name.
  virtual int list(char drive, std::vector<FileSpec>& names) = 0;
};

// The real disk: the current drive is the working folder, drive X: its
// subfolder X (or x when there is no X). Names match case-insensitively.
std::unique_ptr<Disk> make_host_disk();

}  // namespace datautil
