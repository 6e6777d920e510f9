/*
 * Opens CSV input and output on POSIX descriptors and reports failures as errno values. An output
 * goes from create() through write() to commit(), which renames the temporary file over the
 * target; destroying it uncommitted removes the temporary. Standard streams skip the temporary
 * file and the rename, and their descriptors stay open.
 */
#include "datautil/csv/csv_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "datautil/console/break_note.h"

namespace datautil {
namespace {

// The temporary file shares the target's folder because rename() cannot cross file systems.
// "out.csv" gives ".", "/out.csv" gives "/" and "a/out.csv" gives "a".
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Flushes the folder that holds `path`, so that a rename in it is durable.
int flush_folder(const std::string& path) {
  const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace

std::unique_ptr<CsvInputFile> CsvInputFile::open(const std::string& path, int& error) {
  if (path == kStandardStream) return std::unique_ptr<CsvInputFile>(new CsvInputFile(STDIN_FILENO));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  struct stat st {};
  // open() accepts a directory for reading, so it is refused here and not at the first read.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = EISDIR;
    return nullptr;
  }
  return std::unique_ptr<CsvInputFile>(new CsvInputFile(fd));
}

CsvInputFile::~CsvInputFile() {
  if (fd_ != STDIN_FILENO) ::close(fd_);
}

BytesRead CsvInputFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    // Zero bytes with error 0 is the end of the input.
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
    // A break while waiting for input (a pipe, a terminal) ends the
    // import now, not when more input comes.
    act_on_break_note();
  }
}

std::unique_ptr<CsvOutputFile> CsvOutputFile::create(const std::string& path, int& error) {
  if (path == kStandardStream) return std::unique_ptr<CsvOutputFile>(new CsvOutputFile(STDOUT_FILENO, path, ""));
  struct stat old {};
  const bool replaces = ::stat(path.c_str(), &old) == 0;
  if (replaces && S_ISDIR(old.st_mode)) {
    error = EISDIR;
    return nullptr;
  }
  // For a/out.csv this is a/.out.csv.XXXXXX, whose X's mkostemp() replaces in place.
  std::string temporary = folder_of(path) + "/." + name_of(path) + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  mode_t mode = old.st_mode & 07777;
  if (replaces) {
    // As far as the host allows; a file of another owner keeps this user's.
    [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
  } else {
    // umask() returns the old mask only by setting a new one, so it is put back; 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // Follows fchown(), which can clear set-ID bits.
  if (::fchmod(fd, mode) != 0) {
    error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return nullptr;
  }
  return std::unique_ptr<CsvOutputFile>(new CsvOutputFile(fd, path, std::move(temporary)));
}

CsvOutputFile::~CsvOutputFile() {
  if (is_standard_output()) return;
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporary_.c_str());
}

int CsvOutputFile::write(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd_, bytes, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write() may take fewer bytes than asked; the loop sends the rest.
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return 0;
}

int CsvOutputFile::commit() {
  if (is_standard_output()) return 0;
  if (::fsync(fd_) != 0) return errno;
  const int fd = fd_;
  // Cleared first, so the destructor does not close the descriptor again when close() fails.
  fd_ = -1;
  if (::close(fd) != 0) return errno;
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) return errno;
  // Set before the folder flush: the file is already in place even if that flush returns an error.
  committed_ = true;
  return flush_folder(path_);
}

}  // namespace datautil
