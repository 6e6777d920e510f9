#include "datautil/files/posix_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "datautil/console/break_note.h"
#include "datautil/files/host_errors.h"

namespace datautil::posix {
namespace {

class PosixFile : public HostFile {
 public:
  PosixFile(Fd fd, FileId id) : fd_(std::move(fd)), id_(id) {}

  FileId id() const override { return id_; }

  ErrorCode read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    for (;;) {
      ssize_t n = ::read(fd_.get(), buffer, size);
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return kOk;
      }
      if (errno != EINTR) return host_error(errno, HostCall::kRead);
      // A break while waiting for input (a pipe, a terminal) ends the
      // request now, not when more input comes.
      act_on_break_note();
    }
  }

  ErrorCode write(const char* buffer, std::size_t size) override {
    while (size > 0) {
      ssize_t n = ::write(fd_.get(), buffer, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return host_error(errno, HostCall::kWrite);
      }
      buffer += n;
      size -= static_cast<std::size_t>(n);
      unsynced_ += static_cast<std::size_t>(n);
    }
    // The disk starts on what has been written every few MiB, so that the
    // flush at the close waits only for the last of it.
    if (unsynced_ >= kSyncPiece) {
      ::sync_file_range(fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
      unsynced_ = 0;
    }
    return kOk;
  }

  ErrorCode flush() override { return flush_fd(fd_.get()); }

  ErrorCode rewind() override {
    return ::lseek(fd_.get(), 0, SEEK_SET) == 0 ? kOk : host_error(errno, HostCall::kRead);
  }

  ErrorCode close() override {
    if (fd_.get() < 0) return kOk;
    return ::close(fd_.release()) == 0 || errno == EINTR ? kOk : host_error(errno, HostCall::kWrite);
  }

  // fsync; a file system that cannot sync (EINVAL) holds nothing to make
  // durable.
  static ErrorCode flush_fd(int fd) {
    while (::fsync(fd) != 0) {
      if (errno == EINVAL || errno == EROFS) return kOk;
      if (errno != EINTR) return host_error(errno, HostCall::kWrite);
    }
    return kOk;
  }

 private:
  static constexpr std::size_t kSyncPiece = std::size_t{4} << 20;
  Fd fd_;
  FileId id_;
  std::size_t unsynced_ = 0;  // bytes written since the disk last started
};

// An output under its temporary name in the folder `dir`, to be renamed to
// `target` there.
class PosixNewFile : public NewFile {
 public:
  PosixNewFile(Fd dir, std::string temporary, std::string target, Fd fd, FileId id)
      : dir_(std::move(dir)), temporary_(std::move(temporary)), target_(std::move(target)), file_(std::move(fd), id) {}
  ~PosixNewFile() override { discard(); }

  ErrorCode read(char* buffer, std::size_t size, std::size_t& got) override { return file_.read(buffer, size, got); }
  ErrorCode write(const char* buffer, std::size_t size) override { return file_.write(buffer, size); }
  ErrorCode flush() override { return file_.flush(); }
  ErrorCode rewind() override { return file_.rewind(); }
  ErrorCode close() override { return file_.close(); }
  FileId id() const override { return file_.id(); }

  ErrorCode place() override {
    if (::renameat(dir_.get(), temporary_.c_str(), dir_.get(), target_.c_str()) != 0)
      return host_error(errno, HostCall::kChange);
    temporary_.clear();
    return kOk;
  }
  ErrorCode flush_folder() override { return PosixFile::flush_fd(dir_.get()); }
  void discard() override {
    file_.close();
    if (!temporary_.empty()) ::unlinkat(dir_.get(), temporary_.c_str(), 0);
    temporary_.clear();
  }

 private:
  Fd dir_;
  std::string temporary_;  // empty once placed or discarded
  std::string target_;
  PosixFile file_;
};

// What the output replaces: its name (the file's own host name, or NAME.EXT
// in upper case for a new one) and, for an existing file, its mode, owner
// and group.
struct Target {
  std::string name;
  bool exists = false;
  struct stat st {};
};

// The checks on the output's own name. The existing file is opened for
// writing, without following a link and without emptying it (O_NONBLOCK keeps
// a named pipe from stalling the open), so that the host refuses it as it
// would refuse writing it.
ErrorCode check_target(int dir, const FileSpec& spec, std::span<const FileId> keep, Target& target) {
  ErrorCode code = find(dir, spec, target.name);
  if (code == kFileNotFound) {
    char name[12];
    target.name.assign(name, static_cast<std::size_t>(spec.host_name(name)));
    // The name itself may be held by what is no regular file of the drive
    // (a link, a folder, a pipe): a rename would replace it.
    if (::fstatat(dir, target.name.c_str(), &target.st, AT_SYMLINK_NOFOLLOW) == 0) return kBadFileNumber;
    if (errno != ENOENT) return host_error(errno, HostCall::kCreate);
    return kOk;
  }
  if (code != kOk) return code;
  Fd old(::openat(dir, target.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (old.get() < 0) {
    if (errno == ELOOP || errno == EISDIR || errno == ENXIO) return kBadFileNumber;
    return host_error(errno, HostCall::kCreate);
  }
  if (::fstat(old.get(), &target.st) != 0) return host_error(errno, HostCall::kCreate);
  if (!S_ISREG(target.st.st_mode)) return kBadFileNumber;
  for (const FileId& open : keep)
    if (open == id_of(target.st)) return kBadFileNumber;
  target.exists = true;
  return kOk;
}

}  // namespace

std::unique_ptr<HostFile> make_file(Fd fd, FileId id) { return std::make_unique<PosixFile>(std::move(fd), id); }

namespace {

// Makes the temporary of an output that will replace `target` in `dir`.
ErrorCode start_output(Fd dir, Target& target, std::unique_ptr<NewFile>& file) {
  // A name of this process alone: the output's name behind a "." and the
  // process, with a count when a file left by another run holds it; made
  // exclusively, so that nothing else is ever written.
  const std::string stem = "." + target.name + "." + std::to_string(::getpid());
  std::string temporary = stem;
  Fd fd;
  for (unsigned taken = 0;; temporary = stem + "." + std::to_string(++taken)) {
    const mode_t mode = target.exists ? 0600 : 0666;
    fd = Fd(::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.get() >= 0) break;
    if (errno != EEXIST) return host_error(errno, HostCall::kCreate);
  }
  if (target.exists) {
    // Owner and group as far as the host allows, then the permissions.
    if (::fchown(fd.get(), target.st.st_uid, target.st.st_gid) != 0) {
      // Not allowed for another owner: the group alone may still be.
      [[maybe_unused]] int ignored = ::fchown(fd.get(), static_cast<uid_t>(-1), target.st.st_gid);
    }
    ::fchmod(fd.get(), target.st.st_mode & 0777);
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) {
    const ErrorCode code = host_error(errno, HostCall::kCreate);
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return code;
  }
  file = std::make_unique<PosixNewFile>(std::move(dir), std::move(temporary), std::move(target.name), std::move(fd),
                                        id_of(st));
  return kOk;
}

}  // namespace

ErrorCode create_output(Fd dir, const FileSpec& spec, std::span<const FileId> keep, std::unique_ptr<NewFile>& file) {
  Target target;
  if (ErrorCode code = check_target(dir.get(), spec, keep, target)) return code;
  return start_output(std::move(dir), target, file);
}

ErrorCode create_named_output(Fd dir, std::string name, std::unique_ptr<NewFile>& file) {
  Target target;
  target.name = std::move(name);
  if (::fstatat(dir.get(), target.name.c_str(), &target.st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(target.st.st_mode)) return kBadFileNumber;
    target.exists = true;
  } else if (errno != ENOENT) {
    return host_error(errno, HostCall::kCreate);
  }
  return start_output(std::move(dir), target, file);
}

}  // namespace datautil::posix
