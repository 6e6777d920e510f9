#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tev/host_files.h"

namespace tev {

namespace {

class DescriptorStream : public Stream {
 public:
  DescriptorStream(int fd, bool owned) : fd_(fd), owned_(owned) {}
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

  std::optional<std::uint32_t> permissions() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(st.st_mode & 0777);
  }

  void set_permissions(std::uint32_t bits) override { ::fchmod(fd_, static_cast<mode_t>(bits & 0777)); }

 private:
  int fd_;
  bool owned_;
};

std::unique_ptr<Stream> open_existing(const std::string& name, int flags) {
  int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<DescriptorStream>(fd, true);
}

}  // namespace

std::unique_ptr<Stream> borrow_descriptor(int fd) { return std::make_unique<DescriptorStream>(fd, false); }

std::unique_ptr<Stream> own_descriptor(int fd) { return std::make_unique<DescriptorStream>(fd, true); }

std::unique_ptr<Stream> PosixFileSystem::open_read(const std::string& name) {
  return open_existing(name, O_RDONLY);
}

std::unique_ptr<Stream> PosixFileSystem::open_update(const std::string& name) {
  return open_existing(name, O_RDWR);
}

std::unique_ptr<Stream> PosixFileSystem::create_new(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::unlink(name.c_str()) != 0) return nullptr;
  }
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<DescriptorStream>(fd, true);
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

bool PosixFileSystem::remove(const std::string& name) { return ::unlink(name.c_str()) == 0; }

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace tev
