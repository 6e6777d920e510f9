// The host disk: drives are folders, files are the regular files of a drive
// folder whose names are 8 + 3 names. Paths are only ever built from an
// 8 + 3 name or from a directory entry found by matching one, relative to the
// drive folder's descriptor, so nothing typed can reach outside the folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "datautil/files/error_codes.h"
#include "datautil/files/host_disk.h"

namespace datautil {

namespace {

enum class Doing { kRead, kChange, kWrite, kCreate };

ErrorCode error_code(int err, Doing doing) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return doing == Doing::kRead ? kDiskMediaError : kDiskWriteProtect;
    case ENOSPC:
    case EDQUOT:
      if (doing == Doing::kWrite) return kDiskFull;
      return doing == Doing::kCreate ? kTooManyFiles : kDiskMediaError;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EIO:
      return kDeviceIoError;
    case ENOENT:
      return kFileNotFound;
    default:
      return kDiskMediaError;
  }
}

// An open descriptor, closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

class PosixFile : public HostFile {
 public:
  PosixFile(int fd, FileId id) : fd_(fd), id_(id) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  FileId id() const override { return id_; }

  ErrorCode read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return kOk;
      }
      if (errno != EINTR) return error_code(errno, Doing::kRead);
    }
  }

  ErrorCode write(const char* buffer, std::size_t size) override {
    while (size > 0) {
      ssize_t n = ::write(fd_, buffer, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return error_code(errno, Doing::kWrite);
      }
      buffer += n;
      size -= static_cast<std::size_t>(n);
      unsynced_ += static_cast<std::size_t>(n);
    }
    // The disk starts on what has been written every few MiB, so that the
    // flush at the close waits only for the last of it.
    if (unsynced_ >= kSyncPiece) {
      ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
      unsynced_ = 0;
    }
    return kOk;
  }

  ErrorCode flush() override {
    while (::fsync(fd_) != 0) {
      // A file system that cannot sync (EINVAL) holds nothing to make durable.
      if (errno == EINVAL || errno == EROFS) return kOk;
      if (errno != EINTR) return error_code(errno, Doing::kWrite);
    }
    return kOk;
  }

  ErrorCode close() override {
    if (fd_ < 0) return kOk;
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || errno == EINTR ? kOk : error_code(errno, Doing::kWrite);
  }

 private:
  static constexpr std::size_t kSyncPiece = std::size_t{4} << 20;
  int fd_;
  FileId id_;
  std::size_t unsynced_ = 0;  // bytes written since the disk last started
};

FileId id_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool is_directory(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Opens the folder of `drive`: the working folder, or its subfolder named by
// the upper-case letter, else by the lower-case one.
ErrorCode open_drive(char drive, Fd& dir) {
  std::string path = ".";
  if (drive != 0) {
    char upper[2] = {drive, 0};
    char lower[2] = {static_cast<char>(drive - 'A' + 'a'), 0};
    if (is_directory(upper)) {
      path = upper;
    } else if (is_directory(lower)) {
      path = lower;
    } else {
      return kDiskNotReady;
    }
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kDiskNotReady : error_code(errno, Doing::kRead);
  dir = Fd(fd);
  return kOk;
}

// The 8 + 3 form of a host file name; false when the name is not one, that
// is when it does not read back as the same name.
bool entry_spec(const char* entry, FileSpec& spec) {
  std::size_t length = std::strlen(entry);
  if (length == 0 || length > 12) return false;
  if (!parse_file_spec(entry, spec) || spec.drive != 0) return false;
  char shown[12];
  if (static_cast<std::size_t>(spec.host_name(shown)) != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    char c = entry[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != shown[i]) return false;
  }
  return true;
}

bool is_regular(int dir, const char* entry) {
  struct stat st;
  return ::fstatat(dir, entry, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// Calls `each(entry name, 8 + 3 form)` for every regular 8 + 3 file of the
// folder. Returns kOk or an error code.
template <typename Each>
ErrorCode scan(int dir, Each each) {
  int copy = ::dup(dir);
  if (copy < 0) return error_code(errno, Doing::kRead);
  DIR* d = ::fdopendir(copy);
  if (d == nullptr) {
    ::close(copy);
    return error_code(errno, Doing::kRead);
  }
  ::rewinddir(d);
  FileSpec spec;
  ErrorCode code = kOk;
  for (;;) {
    errno = 0;
    dirent* e = ::readdir(d);
    if (e == nullptr) {
      if (errno != 0) code = error_code(errno, Doing::kRead);
      break;
    }
    if (entry_spec(e->d_name, spec) && is_regular(dir, e->d_name)) each(e->d_name, spec);
  }
  ::closedir(d);
  return code;
}

// Finds the host name of the file `spec` names. When case variants of one
// name exist, the lowest in code order (the upper-case one first) is taken.
ErrorCode find(int dir, const FileSpec& spec, std::string& found) {
  FileSpec wanted = spec;
  wanted.drive = 0;
  found.clear();
  ErrorCode code = scan(dir, [&](const char* entry, const FileSpec& name) {
    if (name == wanted && (found.empty() || found > entry)) found = entry;
  });
  if (code != kOk) return code;
  return found.empty() ? kFileNotFound : kOk;
}

class PosixDisk : public Disk {
 public:
  ErrorCode open_read(const FileSpec& spec, std::unique_ptr<HostFile>& file) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = open_drive(spec.drive, dir)) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    Fd fd(::openat(dir.get(), entry.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return error_code(errno, Doing::kRead);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return error_code(errno, Doing::kRead);
    file = std::make_unique<PosixFile>(fd.release(), id_of(st));
    return kOk;
  }

  ErrorCode create(const FileSpec& spec, std::span<const FileId> keep, std::unique_ptr<HostFile>& file) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = open_drive(spec.drive, dir)) return code;
    ErrorCode code = find(dir.get(), spec, entry);
    if (code == kFileNotFound) {
      char name[12];
      entry.assign(name, static_cast<std::size_t>(spec.host_name(name)));
    } else if (code != kOk) {
      return code;
    }
    // Opened without following a link and without emptying anything yet;
    // O_NONBLOCK keeps a named pipe from stalling the open. Only once the
    // entry is known to be a regular file that no open file shares is it
    // truncated. A name held by a link or a folder cannot be a file of this
    // drive: the caller asks for another, as for any refused name.
    Fd fd(::openat(dir.get(), entry.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
      if (errno == ELOOP || errno == EISDIR || errno == ENXIO) return kBadFileNumber;
      return error_code(errno, Doing::kCreate);
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return error_code(errno, Doing::kCreate);
    if (!S_ISREG(st.st_mode)) return kBadFileNumber;
    for (const FileId& open : keep)
      if (open == id_of(st)) return kBadFileNumber;
    if (::ftruncate(fd.get(), 0) != 0) return error_code(errno, Doing::kCreate);
    file = std::make_unique<PosixFile>(fd.release(), id_of(st));
    return kOk;
  }

  ErrorCode remove(const FileSpec& spec) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = open_drive(spec.drive, dir)) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    if (::unlinkat(dir.get(), entry.c_str(), 0) != 0) return error_code(errno, Doing::kChange);
    return kOk;
  }

  ErrorCode list(char drive, std::vector<FileSpec>& names) override {
    Fd dir;
    names.clear();
    if (ErrorCode code = open_drive(drive, dir)) return code;
    return scan(dir.get(), [&](const char*, const FileSpec& name) {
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
    if (::fstatat(dir.get(), entry.c_str(), &st, 0) != 0) return error_code(errno, Doing::kRead);
    id = id_of(st);
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Disk> make_host_disk() { return std::make_unique<PosixDisk>(); }

bool no_drive_folders() {
  for (const char* name : {"A", "B", "a", "b"})
    if (is_directory(name)) return false;
  return true;
}

}  // namespace datautil
