#include "datautil/files/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "datautil/console/break_note.h"
#include "datautil/files/host_errors.h"
#include "datautil/files/posix_pairs.h"

namespace datautil::posix {
namespace {

class PosixFile : public HostFile {
 public:
  PosixFile(Fd fd, FileId id, const StepHook* hook) : fd_(std::move(fd)), id_(id), hook_(hook) {}

  FileId id() const override { return id_; }

  ErrorCode read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (ErrorCode code = step(hook_, "read")) return code;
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
    if (ErrorCode code = step(hook_, "write")) return code;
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

  ErrorCode flush() override {
    if (ErrorCode code = step(hook_, "flush")) return code;
    return flush_fd(fd_.get());
  }

  ErrorCode rewind() override {
    if (ErrorCode code = step(hook_, "open")) return code;
    return ::lseek(fd_.get(), 0, SEEK_SET) == 0 ? kOk : host_error(errno, HostCall::kRead);
  }

  ErrorCode close() override {
    if (fd_.get() < 0) return kOk;
    if (ErrorCode code = step(hook_, "close")) {
      ::close(fd_.release());
      return code;
    }
    return ::close(fd_.release()) == 0 || errno == EINTR ? kOk : host_error(errno, HostCall::kWrite);
  }

 private:
  static constexpr std::size_t kSyncPiece = std::size_t{4} << 20;
  Fd fd_;
  FileId id_;
  const StepHook* hook_;
  std::size_t unsynced_ = 0;  // bytes written since the disk last started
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
  if (ErrorCode code = target_name(dir, spec, target.name, target.exists)) return code;
  if (!target.exists) return kOk;
  Fd old(::openat(dir, target.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (old.get() < 0) {
    // Removed since the look: the output makes the name anew.
    if (errno == ENOENT) {
      target.exists = false;
      return kOk;
    }
    if (errno == ELOOP || errno == EISDIR || errno == ENXIO) return kBadFileNumber;
    return host_error(errno, HostCall::kCreate);
  }
  if (::fstat(old.get(), &target.st) != 0) return host_error(errno, HostCall::kCreate);
  if (!S_ISREG(target.st.st_mode)) return kBadFileNumber;
  for (const FileId& open : keep)
    if (open == id_of(target.st)) return kBadFileNumber;
  return kOk;
}

}  // namespace

ErrorCode flush_fd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno == EINVAL || errno == EROFS) return kOk;
    if (errno != EINTR) return host_error(errno, HostCall::kWrite);
  }
  return kOk;
}

std::unique_ptr<HostFile> make_file(Fd fd, FileId id, const StepHook* hook) {
  return std::make_unique<PosixFile>(std::move(fd), id, hook);
}

ErrorCode target_name(int dir, const FileSpec& spec, std::string& name, bool& exists) {
  struct stat st;
  exists = false;
  ErrorCode code = find(dir, spec, name);
  if (code == kOk) {
    // find() follows links: the name itself must be a regular file.
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      exists = S_ISREG(st.st_mode);
      return exists ? kOk : kBadFileNumber;
    }
    if (errno != ENOENT) return host_error(errno, HostCall::kCreate);
    // Removed since the look: a new name.
  } else if (code != kFileNotFound) {
    return code;
  }
  char upper[12];
  name.assign(upper, static_cast<std::size_t>(spec.host_name(upper)));
  // The name itself may be held by what is no regular file of the drive
  // (a link, a folder, a pipe): a rename would replace it. A regular file
  // there came after the look: it is an existing output.
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    exists = S_ISREG(st.st_mode);
    return exists ? kOk : kBadFileNumber;
  }
  return errno == ENOENT ? kOk : host_error(errno, HostCall::kCreate);
}

PosixNewFile::PosixNewFile(Fd dir, std::string temporary, FileSpec spec, std::string target, Fd fd, FileId id,
                           const StepHook* hook)
    : dir_(std::move(dir)),
      temporary_(std::move(temporary)),
      spec_(spec),
      target_(std::move(target)),
      held_(::dup(fd.get())),
      id_(id),
      hook_(hook) {
  file_ = make_file(std::move(fd), id, hook);
}

PosixNewFile::~PosixNewFile() { discard(); }

ErrorCode PosixNewFile::read(char* buffer, std::size_t size, std::size_t& got) {
  return file_->read(buffer, size, got);
}
ErrorCode PosixNewFile::write(const char* buffer, std::size_t size) { return file_->write(buffer, size); }
ErrorCode PosixNewFile::flush() { return file_->flush(); }
ErrorCode PosixNewFile::rewind() { return file_->rewind(); }
ErrorCode PosixNewFile::close() { return file_->close(); }

ErrorCode PosixNewFile::place() {
  bool exists = false;
  // A named output (no 8 + 3 name) keeps the name it was made for.
  const bool named = spec_.name[0] == '\0';
  if (ErrorCode code = named ? kOk : target_name(dir_.get(), spec_, target_, exists)) return code;
  if (ErrorCode code = step(hook_, "rename")) return code;
  if (::renameat(dir_.get(), temporary_.c_str(), dir_.get(), target_.c_str()) != 0)
    return host_error(errno, HostCall::kChange);
  let_go();
  return kOk;
}

ErrorCode PosixNewFile::flush_folder() {
  if (ErrorCode code = step(hook_, "folder flush")) return code;
  return flush_fd(dir_.get());
}

void PosixNewFile::let_go() {
  temporary_.clear();
  held_ = Fd();
}

void PosixNewFile::discard() {
  file_->close();
  if (!temporary_.empty()) ::unlinkat(dir_.get(), temporary_.c_str(), 0);
  let_go();
}

namespace {

// Makes the temporary of an output that will replace `target` in `dir`.
ErrorCode start_output(Fd dir, Target& target, const FileSpec& spec, const StepHook* hook,
                       std::unique_ptr<NewFile>& file) {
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
  // Held from here on: with the process id in its name, this tells every
  // other run that the file is no leftover. A file system without locks
  // leaves the id alone to tell it.
  ::flock(fd.get(), LOCK_EX | LOCK_NB);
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
  file = std::make_unique<PosixNewFile>(std::move(dir), std::move(temporary), spec, std::move(target.name),
                                        std::move(fd), id_of(st), hook);
  return kOk;
}

}  // namespace

ErrorCode create_output(Fd dir, const FileSpec& spec, std::span<const FileId> keep, const StepHook* hook,
                        std::unique_ptr<NewFile>& file) {
  Target target;
  if (ErrorCode code = check_target(dir.get(), spec, keep, target)) return code;
  if (ErrorCode code = step(hook, "create")) return code;
  return start_output(std::move(dir), target, spec, hook, file);
}

ErrorCode create_named_output(Fd dir, std::string name, const StepHook* hook, std::unique_ptr<NewFile>& file) {
  Target target;
  target.name = std::move(name);
  if (::fstatat(dir.get(), target.name.c_str(), &target.st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(target.st.st_mode)) return kBadFileNumber;
    target.exists = true;
  } else if (errno != ENOENT) {
    return host_error(errno, HostCall::kCreate);
  }
  if (ErrorCode code = step(hook, "create")) return code;
  // What killed runs left of outputs of this name goes first.
  remove_leftovers(dir.get(), target.name);
  return start_output(std::move(dir), target, FileSpec{}, hook, file);
}

}  // namespace datautil::posix
