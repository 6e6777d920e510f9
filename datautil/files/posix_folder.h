// The host side of the POSIX disk: descriptors, drive folders and the 8 + 3
// names found in them. Paths are only ever built from an 8 + 3 name or from a
// directory entry found by matching one, relative to the drive folder's
// descriptor, so nothing typed can reach outside the folder.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>

#include "datautil/files/error_codes.h"
#include "datautil/files/file_spec.h"
#include "datautil/files/host_disk.h"

namespace datautil::posix {

// An open descriptor, closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd();
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

FileId id_of(const struct stat& st);
bool is_directory(const char* path);

// Opens the folder of `drive`: the working folder, or its subfolder named by
// the upper-case letter, else by the lower-case one. kDiskNotReady when
// there is none.
ErrorCode open_drive(char drive, Fd& dir);

// Calls `each(entry name, 8 + 3 form)` for every regular 8 + 3 file of the
// folder (links followed).
ErrorCode scan(int dir, const std::function<void(const char*, const FileSpec&)>& each);

// The host name of the file `spec` names. When case variants of one name
// exist, the lowest in code order (the upper-case one first) is taken.
// kFileNotFound when there is none.
ErrorCode find(int dir, const FileSpec& spec, std::string& found);

}  // namespace datautil::posix
