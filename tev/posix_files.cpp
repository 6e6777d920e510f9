#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tev/ending_signals.h"
#include "tev/host_files.h"
#include "tev/kernel_copy.h"

namespace tev {

namespace {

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

  ReadResult read(std::uint8_t* data, std::size_t size) override {
    ReadResult result;
    while (result.count < size) {
      ssize_t got = ::read(fd_, data + result.count, size - result.count);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result.failed = true;
        break;
      }
      if (got == 0) break;
      result.count += static_cast<std::size_t>(got);
    }
    return result;
  }

  std::size_t write(const std::uint8_t* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      ssize_t put = ::write(fd_, data + done, size - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    unsynced_ += done;
    return done;
  }

  bool seek(std::uint64_t offset) override {
    return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
  }

  std::optional<std::uint64_t> seek_end() override {
    off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return std::nullopt;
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

  std::optional<std::uint32_t> permissions() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(st.st_mode & 0777);
  }

  void set_permissions(std::uint32_t bits) override { ::fchmod(fd_, static_cast<mode_t>(bits & 0777)); }

  bool sync() override { return ::fsync(fd_) == 0; }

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

bool is_regular(const struct stat& st) { return S_ISREG(st.st_mode); }
bool is_not_folder(const struct stat& st) { return !S_ISDIR(st.st_mode); }

// Opens `name` when what it leads to passes `acceptable`. With `at_once`
// the name is tested before it is opened and opened without waiting (a FIFO
// would wait for a writer), and the open file is tested again.
std::unique_ptr<Stream> open_existing(const std::string& name, int flags, bool (*acceptable)(const struct stat&),
                                      bool at_once) {
  struct stat st {};
  if (at_once && (::stat(name.c_str(), &st) != 0 || !acceptable(st))) return nullptr;
  int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | (at_once ? O_NONBLOCK : 0));
  if (fd < 0) return nullptr;
  const bool cleared = !at_once || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  if (::fstat(fd, &st) != 0 || !acceptable(st) || !cleared) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<DescriptorStream>(fd, true, &st);
}

std::unique_ptr<Stream> open_exclusive(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<DescriptorStream>(fd, true);
}

}  // namespace

std::unique_ptr<Stream> borrow_descriptor(int fd) { return std::make_unique<DescriptorStream>(fd, false); }

std::unique_ptr<Stream> own_descriptor(int fd) { return std::make_unique<DescriptorStream>(fd, true); }

std::unique_ptr<Stream> PosixFileSystem::open_read(const std::string& name) {
  return open_existing(name, O_RDONLY, is_not_folder, false);
}

std::unique_ptr<Stream> PosixFileSystem::open_library(const std::string& name, bool writable) {
  return open_existing(name, writable ? O_RDWR : O_RDONLY, is_regular, true);
}

std::unique_ptr<Stream> PosixFileSystem::create_new(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::unlink(name.c_str()) != 0) return nullptr;
  }
  return open_exclusive(name);
}

std::unique_ptr<Stream> PosixFileSystem::create_exclusive(const std::string& name, bool removed_if_ended) {
  if (!removed_if_ended) return open_exclusive(name);
  // No signal may come between the creation and the arming of its removal.
  EndingSignalsHeld held;
  std::unique_ptr<Stream> file = open_exclusive(name);
  if (file) arm_removal(name.c_str());
  return file;
}

void PosixFileSystem::keep_created() { disarm_removal(); }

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

bool PosixFileSystem::remove(const std::string& name) { return ::unlink(name.c_str()) == 0; }

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::sync_folder(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // A file system that cannot flush a folder on its own reports EINVAL.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

}  // namespace tev
