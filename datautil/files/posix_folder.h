// The host side of the POSIX disk: descriptors, drive folders and the 8 + 3
// names found in them. Paths are only ever built from an 8 + 3 name or from a
// directory entry found by matching one, relative to the drive folder's
// descriptor, so nothing typed can reach outside the folder.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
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

// The 8 + 3 form of a host file name; false when the name is not one, that
// is when it does not read back as the same name.
bool short_name(const char* entry, FileSpec& spec);

// True when `entry` has the form of a temporary file of this program: "."
// and an 8 + 3 name, then "." and the id of the process that made it, and
// perhaps "." and a count (".CNTY80.TXT.4711", ".CNTY80.TXT.4711.2"): the
// number of ways it reads so (0 to 2, ".NAMES.471.2" reads both as NAMES
// and as NAMES.471), with the process id of each in `pids`.
int own_temporary(const char* entry, long pids[2]);
// 1 when `entry` is a temporary of an output named `name` (any host name):
// "." and the name, "." and a process id, perhaps "." and a count; with its
// process id.
int temporary_of(std::string_view entry, std::string_view name, long& pid);

// Calls `each(entry name, 8 + 3 form)` for every regular 8 + 3 file of the
// folder (links followed).
ErrorCode scan(int dir, const std::function<void(const char*, const FileSpec&)>& each);

// The host name of the file `spec` names. When case variants of one name
// exist, the lowest in code order (the upper-case one first) is taken.
// kFileNotFound when there is none.
ErrorCode find(int dir, const FileSpec& spec, std::string& found);

}  // namespace datautil::posix
