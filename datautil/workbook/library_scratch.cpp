/*
 * Makes a temporary file that another writer can open by path, then reads it back through the
 * descriptor held here. An unnamed file is tried first and a hidden named one is the fallback. The
 * first read() switches from writing to reading, so the writer must have finished by then.
 */
#include "datautil/workbook/library_scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace datautil {

std::unique_ptr<LibraryScratch> LibraryScratch::make(int& error) {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // The unnamed file can be reached just through /proc; where that path cannot be written, the
    // named file is used instead.
    if (::access(path.c_str(), W_OK) == 0) return std::unique_ptr<LibraryScratch>(new LibraryScratch(fd, path, false));
    ::close(fd);
  }
  std::string name = folder + "/.datautil.XXXXXX";
  // mkostemp replaces the X's in place, so `name` then holds the real path.
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named < 0) {
    error = errno;
    return nullptr;
  }
  return std::unique_ptr<LibraryScratch>(new LibraryScratch(named, name, true));
}

LibraryScratch::~LibraryScratch() {
  ::close(fd_);
  if (named_ && !reading_) ::unlink(path_.c_str());
}

int LibraryScratch::read(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  if (!reading_) {
    // The library wrote through a descriptor of its own: this one reads
    // the file from its start.
    reading_ = true;
    // The open descriptor keeps the contents readable after the name is gone.
    if (named_) ::unlink(path_.c_str());
    if (::lseek(fd_, 0, SEEK_SET) != 0) return errno;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

}  // namespace datautil
