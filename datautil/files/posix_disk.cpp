// The host disk: drives are folders, files are the regular files of a drive
// folder whose names are 8 + 3 names (posix_folder.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "datautil/console/break_note.h"
#include "datautil/files/error_codes.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/host_errors.h"
#include "datautil/files/posix_files.h"
#include "datautil/files/posix_folder.h"

namespace datautil {

namespace {

using posix::Fd;
using posix::find;
using posix::id_of;
using posix::open_drive;

// A flock on a drive folder, released when its descriptor closes.
class PosixLock : public FolderLock {
 public:
  explicit PosixLock(Fd dir) : dir_(std::move(dir)) {}

 private:
  Fd dir_;
};

class PosixDisk : public Disk {
 public:
  ErrorCode open_read(const FileSpec& spec, std::unique_ptr<HostFile>& file) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = open_drive(spec.drive, dir)) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    Fd fd(::openat(dir.get(), entry.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return host_error(errno, HostCall::kRead);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return host_error(errno, HostCall::kRead);
    file = posix::make_file(std::move(fd), id_of(st));
    return kOk;
  }

  ErrorCode create(const FileSpec& spec, std::span<const FileId> keep, std::unique_ptr<NewFile>& file) override {
    Fd dir;
    if (ErrorCode code = open_drive(spec.drive, dir)) return code;
    return posix::create_output(std::move(dir), spec, keep, file);
  }

  ErrorCode lock(char drive, LockKind kind, std::unique_ptr<FolderLock>& lock) override {
    Fd dir;
    if (ErrorCode code = open_drive(drive, dir)) return code;
    // A break while another run holds the folder ends the wait (BreakKey)
    // instead of waiting for that run.
    act_on_break_note();
    while (::flock(dir.get(), kind == LockKind::kShared ? LOCK_SH : LOCK_EX) != 0) {
      if (errno == EINTR) {
        act_on_break_note();
        continue;
      }
      // A file system without locks (some network and user-space ones):
      // the folder is used as it is.
      if (errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS) break;
      return host_error(errno, HostCall::kRead);
    }
    lock = std::make_unique<PosixLock>(std::move(dir));
    return kOk;
  }

  ErrorCode remove(const FileSpec& spec) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = open_drive(spec.drive, dir)) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    if (::unlinkat(dir.get(), entry.c_str(), 0) != 0) return host_error(errno, HostCall::kChange);
    return kOk;
  }

  ErrorCode list(char drive, std::vector<FileSpec>& names) override {
    Fd dir;
    names.clear();
    if (ErrorCode code = open_drive(drive, dir)) return code;
    return posix::scan(dir.get(), [&](const char*, const FileSpec& name) {
      names.push_back(name);
      names.back().drive = drive;
    });
  }

  ErrorCode identify(const FileSpec& spec, FileId& id) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = open_drive(spec.drive, dir)) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    struct stat st;
    if (::fstatat(dir.get(), entry.c_str(), &st, 0) != 0) return host_error(errno, HostCall::kRead);
    id = id_of(st);
    return kOk;
  }

  ErrorCode scratch(char drive, std::unique_ptr<HostFile>& file) override {
    Fd dir;
    if (ErrorCode code = open_drive(drive, dir)) return code;
    Fd fd(::openat(dir.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    // A file system without unnamed files: a hidden name of this process,
    // removed as soon as the file is open.
    for (unsigned n = 0; fd.get() < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EEXIST) && n < 100; ++n) {
      const std::string name = ".SCRATCH." + std::to_string(::getpid()) + "." + std::to_string(n);
      fd = Fd(::openat(dir.get(), name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
      if (fd.get() >= 0) ::unlinkat(dir.get(), name.c_str(), 0);
    }
    if (fd.get() < 0) return host_error(errno, HostCall::kChange);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return host_error(errno, HostCall::kRead);
    file = posix::make_file(std::move(fd), id_of(st));
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Disk> make_host_disk() { return std::make_unique<PosixDisk>(); }

bool no_drive_folders() {
  for (const char* name : {"A", "B", "a", "b"})
    if (posix::is_directory(name)) return false;
  return true;
}

}  // namespace datautil
