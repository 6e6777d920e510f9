#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tev/ending_signals.h"
#include "tev/host_files.h"
#include "tev/kernel_copy.h"

namespace tev {

namespace {

HostStatus last_failure() { return HostStatus::failure(errno); }

class DescriptorStream : public Stream {
  static constexpr off_t kPageSize = 4096;
  static constexpr std::uint64_t kSyncPiece = std::uint64_t{1} << 20;

 public:
  // `opened`: the file's status as the open found it, when it was asked then.
  DescriptorStream(int fd, bool owned, const struct stat* opened = nullptr) : fd_(fd), owned_(owned) {
    if (opened != nullptr) opened_ = *opened;
  }
  ~DescriptorStream() override {
    if (owned_) ::close(fd_);
  }
  DescriptorStream(const DescriptorStream&) = delete;
  DescriptorStream& operator=(const DescriptorStream&) = delete;

  int descriptor() const { return fd_; }

  Transfer read(std::uint8_t* data, std::size_t size) override {
    Transfer result;
    while (result.count < size) {
      ssize_t got = ::read(fd_, data + result.count, size - result.count);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result.error = errno;
        break;
      }
      if (got == 0) break;
      result.count += static_cast<std::size_t>(got);
    }
    return result;
  }

  Transfer write(const std::uint8_t* data, std::size_t size) override {
    Transfer result;
    while (result.count < size) {
      ssize_t put = ::write(fd_, data + result.count, size - result.count);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        result.error = put < 0 ? errno : ENOSPC;
        break;
      }
      result.count += static_cast<std::size_t>(put);
    }
    unsynced_ += result.count;
    return result;
  }

  HostStatus seek(std::uint64_t offset) override {
    const off_t at = ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET);
    if (at < 0) return last_failure();
    return at == static_cast<off_t>(offset) ? HostStatus{} : HostStatus::failure(EINVAL);
  }

  HostResult<std::uint64_t> seek_end() override {
    off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return last_failure();
    return static_cast<std::uint64_t>(end);
  }

  std::optional<std::uint64_t> regular_size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
  }

  std::optional<std::uint64_t> opened_size() override {
    const struct stat* st = opened();
    if (st == nullptr || !S_ISREG(st->st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st->st_size);
  }

  bool same_file_as(Stream& other) override {
    auto* that = dynamic_cast<DescriptorStream*>(&other);
    if (that == nullptr) return false;
    const struct stat* a = opened();
    const struct stat* b = that->opened();
    return a != nullptr && b != nullptr && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
  }

  // The file's status asked again, as the open's: after a wait for a lock,
  // during which other runs may have changed the file.
  const struct stat* ask_again() {
    opened_.reset();
    return opened();
  }

  HostResult<Ownership> ownership() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return last_failure();
    return Ownership{st.st_uid, st.st_gid, static_cast<std::uint32_t>(st.st_mode & 0777)};
  }

  // Only a privileged run may give a file away; any run may still give it a
  // group of its own, so that is tried when the whole change is refused. The
  // permissions come last, since a change of owner may clear some of them.
  HostStatus set_ownership(const Ownership& owner) override {
    const bool given = ::fchown(fd_, owner.user, owner.group) == 0 ||
                       ::fchown(fd_, static_cast<uid_t>(-1), owner.group) == 0;
    static_cast<void>(given);  // refused: the file stays this run's own
    if (::fchmod(fd_, static_cast<mode_t>(owner.permissions & 0777)) != 0) return last_failure();
    return {};
  }

  HostStatus truncate(std::uint64_t size) override {
    while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      if (errno != EINTR) return last_failure();
    }
    return {};
  }

  HostStatus sync() override { return ::fsync(fd_) == 0 ? HostStatus{} : last_failure(); }

  // Starting the disk's work in pieces of a few MiB keeps it busy without
  // slowing the copy that goes on meanwhile.
  void start_sync() override {
    if (unsynced_ < kSyncPiece) return;
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    unsynced_ = 0;
  }

  // The positions are set at the end to what was written, so that bytes the
  // kernel took from the source but did not write are read again.
  std::uint64_t copy_from(Stream& source, std::uint64_t size) override {
    auto* from = dynamic_cast<DescriptorStream*>(&source);
    if (from == nullptr || size == 0) return 0;
    const off_t in = ::lseek(from->fd_, 0, SEEK_CUR);
    const off_t out = ::lseek(fd_, 0, SEEK_CUR);
    if (in < 0 || out < 0) return 0;  // a pipe or a device: through the buffer
    // Ranges that start on page boundaries the file system may copy by
    // sharing blocks; any other range moves faster through the pipe.
    const bool on_pages = in % kPageSize == 0 && out % kPageSize == 0;
    const std::uint64_t done =
        on_pages ? copy_range(from->fd_, in, fd_, out, size) : pipe_.copy(from->fd_, in, fd_, out, size);
    ::lseek(from->fd_, in + static_cast<off_t>(done), SEEK_SET);
    ::lseek(fd_, out + static_cast<off_t>(done), SEEK_SET);
    unsynced_ += done;
    return done;
  }

  bool is_terminal() const override {
    if (!terminal_) terminal_ = ::isatty(fd_) == 1;
    return *terminal_;
  }

 private:
  // The status from the open, or from the first ask where the open did not
  // ask (a created file, a descriptor opened elsewhere); null when the host
  // cannot tell.
  const struct stat* opened() {
    if (!opened_) {
      struct stat st {};
      if (::fstat(fd_, &st) != 0) return nullptr;
      opened_ = st;
    }
    return &*opened_;
  }

  SplicePipe pipe_;
  std::optional<struct stat> opened_;
  std::uint64_t unsynced_ = 0;  // bytes written since the disk was last set to work
  int fd_;
  bool owned_;
  mutable std::optional<bool> terminal_;
};

using StreamResult = HostResult<std::unique_ptr<Stream>>;

bool is_regular(const struct stat& st) { return S_ISREG(st.st_mode); }
bool is_not_folder(const struct stat& st) { return !S_ISDIR(st.st_mode); }

// Opens `name` when what it leads to passes `acceptable`. With `at_once`
// the name is tested before it is opened and opened without waiting (a FIFO
// would wait for a writer), and the open file is tested again.
HostResult<std::unique_ptr<DescriptorStream>> open_existing(const std::string& name, int flags,
                                                            bool (*acceptable)(const struct stat&), bool at_once) {
  struct stat st {};
  if (at_once && ::stat(name.c_str(), &st) != 0) return last_failure();
  if (at_once && !acceptable(st)) return HostStatus::failure(EINVAL);
  int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | (at_once ? O_NONBLOCK : 0));
  if (fd < 0) return last_failure();
  const bool cleared = !at_once || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  if (::fstat(fd, &st) != 0 || !acceptable(st) || !cleared) {
    ::close(fd);
    return HostStatus::failure(EINVAL);
  }
  return std::make_unique<DescriptorStream>(fd, true, &st);
}

HostResult<int> open_exclusive(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return last_failure();
  return fd;
}

// Waits for the lock. A file system without locks is used unlocked.
void lock(int fd, LibraryAccess access) {
  const int how = access == LibraryAccess::update ? LOCK_EX : LOCK_SH;
  while (::flock(fd, how) != 0 && errno == EINTR) {
  }
}

// True when `name` still leads to the open file.
bool still_named(const std::string& name, DescriptorStream& file) {
  struct stat by_name {};
  const struct stat* by_file = file.ask_again();
  return by_file != nullptr && ::stat(name.c_str(), &by_name) == 0 && by_name.st_dev == by_file->st_dev &&
         by_name.st_ino == by_file->st_ino;
}

std::string folder_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
}

// ".NAME.PID-N" beside NAME.
std::string hidden_name(const std::string& name, unsigned attempt) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, start) + "." + name.substr(start) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(attempt);
}

// The process id of an entry of hidden_name's form, or 0 for any other name.
pid_t hidden_owner(std::string_view entry) {
  if (entry.size() < 5 || entry[0] != '.') return 0;
  const std::size_t dash = entry.rfind('-');
  if (dash == std::string_view::npos || dash + 1 == entry.size()) return 0;
  for (char c : entry.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  const std::size_t dot = entry.rfind('.', dash);
  if (dot == std::string_view::npos || dot < 2 || dot + 1 == dash || dash - dot - 1 > 10) return 0;
  long long pid = 0;
  for (char c : entry.substr(dot + 1, dash - dot - 1)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

bool still_runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the hidden file `path` unless a process holds it locked; the lock
// this run takes keeps any other run from taking it meanwhile.
void remove_if_unheld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat by_file {}, by_name {};
  if (::fstat(fd, &by_file) == 0 && S_ISREG(by_file.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &by_name) == 0 && by_name.st_dev == by_file.st_dev && by_name.st_ino == by_file.st_ino)
    ::unlink(path.c_str());
  ::close(fd);
}

}  // namespace

std::unique_ptr<Stream> borrow_descriptor(int fd) { return std::make_unique<DescriptorStream>(fd, false); }

std::unique_ptr<Stream> own_descriptor(int fd) { return std::make_unique<DescriptorStream>(fd, true); }

StreamResult PosixFileSystem::open_read(const std::string& name) {
  HostResult<std::unique_ptr<DescriptorStream>> file = open_existing(name, O_RDONLY, is_not_folder, false);
  if (!file) return HostStatus::failure(file.error());
  return std::unique_ptr<Stream>(file.take());
}

StreamResult PosixFileSystem::open_library(const std::string& name, LibraryAccess access) {
  const int flags = access == LibraryAccess::update ? O_RDWR : O_RDONLY;
  for (;;) {
    HostResult<std::unique_ptr<DescriptorStream>> library = open_existing(name, flags, is_regular, true);
    if (!library) return HostStatus::failure(library.error());
    lock((*library)->descriptor(), access);
    // Another run may have renamed a new library over this one, or removed
    // the one it had just created, while this run waited for the lock.
    if (still_named(name, **library)) return std::unique_ptr<Stream>(library.take());
  }
}

// The library is made whole under a hidden name, locked there, and then
// linked to its name, so that no other run can open it before it is locked.
// Where the file system has no links, it is created under its name and
// locked at once.
StreamResult PosixFileSystem::create_library(const std::string& name) {
  EndingSignalsHeld held;
  HostResult<TemporaryFile> hidden = create_temporary(name);
  if (!hidden) return HostStatus::failure(hidden.error());
  keep_created();
  const int fd = dynamic_cast<DescriptorStream&>(*hidden->stream).descriptor();
  lock(fd, LibraryAccess::update);
  const int linked = ::link(hidden->name.c_str(), name.c_str()) == 0 ? 0 : errno;
  ::unlink(hidden->name.c_str());
  if (linked == EEXIST) return HostStatus::failure(EEXIST);
  if (linked != 0) {
    HostResult<int> direct = open_exclusive(name);
    if (!direct) return HostStatus::failure(direct.error());
    hidden->stream = own_descriptor(*direct);
    lock(*direct, LibraryAccess::update);
  }
  arm_removal(name.c_str());
  armed_ = name;
  return std::move(hidden->stream);
}

StreamResult PosixFileSystem::create_exclusive(const std::string& name) {
  // No signal may come between the creation and the arming of its removal.
  EndingSignalsHeld held;
  HostResult<int> fd = open_exclusive(name);
  if (!fd) return HostStatus::failure(fd.error());
  arm_removal(name.c_str());
  armed_ = name;
  return own_descriptor(*fd);
}

HostResult<TemporaryFile> PosixFileSystem::create_temporary(const std::string& name) {
  constexpr unsigned kAttempts = 100;
  for (unsigned k = 0; k < kAttempts; ++k) {
    const std::string hidden = hidden_name(name, temporaries_++);
    HostResult<std::unique_ptr<Stream>> file = create_exclusive(hidden);
    if (file) {
      // New and not yet known to anyone: the lock never waits.
      lock(dynamic_cast<DescriptorStream&>(**file).descriptor(), LibraryAccess::update);
      return TemporaryFile{file.take(), hidden};
    }
    if (file.error() != EEXIST) return HostStatus::failure(file.error());
  }
  return HostStatus::failure(EEXIST);
}

void PosixFileSystem::remove_leftovers(const std::string& name) {
  const std::string folder = folder_of(name);
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  const pid_t self = ::getpid();
  while (const struct dirent* entry = ::readdir(entries)) {
    const pid_t owner = hidden_owner(entry->d_name);
    if (owner == 0 || owner == self || still_runs(owner)) continue;
    remove_if_unheld(folder + "/" + entry->d_name);
  }
  ::closedir(entries);
}

void PosixFileSystem::keep_created() {
  disarm_removal();
  armed_.clear();
}

bool PosixFileSystem::exists(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0;
}

bool PosixFileSystem::same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string PosixFileSystem::final_name(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
  char* target = ::realpath(name.c_str(), nullptr);
  if (target == nullptr) return name;
  std::string result(target);
  std::free(target);
  return result;
}

// A removed or renamed file is no longer this run's to remove: another run
// may create one of that name next.
HostStatus PosixFileSystem::remove(const std::string& name) {
  EndingSignalsHeld held;
  if (name == armed_) keep_created();
  return ::unlink(name.c_str()) == 0 ? HostStatus{} : last_failure();
}

HostStatus PosixFileSystem::rename(const std::string& from, const std::string& to) {
  EndingSignalsHeld held;
  if (std::rename(from.c_str(), to.c_str()) != 0) return last_failure();
  if (from == armed_) keep_created();
  return {};
}

HostStatus PosixFileSystem::sync_folder(const std::string& name) {
  int fd = ::open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return last_failure();
  // A file system that cannot flush a folder on its own reports EINVAL.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  ::close(fd);
  return synced ? HostStatus{} : HostStatus::failure(error);
}

}  // namespace tev
