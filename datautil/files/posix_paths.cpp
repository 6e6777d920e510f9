// The host's paths: CSV files read and written where the user names them.
#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "datautil/console/break_note.h"
#include "datautil/files/host_errors.h"
#include "datautil/files/host_paths.h"
#include "datautil/files/posix_files.h"
#include "datautil/files/posix_folder.h"

namespace datautil {
namespace {

using posix::Fd;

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

// What `path` leads to once every symbolic link on its last step is
// followed: the final path and its status (errno ENOENT for a name that
// nothing holds yet, which an output then makes).
int follow_links(std::string& path, struct stat& st) {
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(path.c_str(), &st) != 0) return errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    char target[PATH_MAX];
    const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
    if (size < 0) return errno;
    if (static_cast<std::size_t>(size) == sizeof target) return ENAMETOOLONG;
    std::string next(target, static_cast<std::size_t>(size));
    path = next.starts_with("/") ? next : folder_of(path) + "/" + next;
  }
  return ELOOP;
}

// An output written straight to a FIFO, a device or a socket: it is in
// place from the start.
class DirectOutput : public NewFile {
 public:
  explicit DirectOutput(std::unique_ptr<HostFile> file) : file_(std::move(file)) {}
  ErrorCode read(char* buffer, std::size_t size, std::size_t& got) override { return file_->read(buffer, size, got); }
  ErrorCode write(const char* buffer, std::size_t size) override { return file_->write(buffer, size); }
  ErrorCode flush() override { return file_->flush(); }
  ErrorCode rewind() override { return kOk; }
  ErrorCode close() override { return file_->close(); }
  FileId id() const override { return file_->id(); }
  ErrorCode place() override { return kOk; }
  ErrorCode flush_folder() override { return kOk; }
  void discard() override { file_->close(); }

 private:
  std::unique_ptr<HostFile> file_;
};

// Opens `path`, waiting as the host does (for a FIFO's other end); a break
// ends the wait. errno tells why when the Fd holds none.
Fd open_waiting(const std::string& path, int flags) {
  for (;;) {
    Fd fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (fd.get() >= 0 || errno != EINTR) return fd;
    act_on_break_note();
  }
}

// Opens a FIFO or a device for writing, or connects to a socket, waiting
// for a reader as the host does; a break ends the wait.
int open_direct(const std::string& path, const struct stat& st, Fd& fd) {
  if (S_ISSOCK(st.st_mode)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    fd = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) return errno;
    while (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      if (errno != EINTR) return errno;
      act_on_break_note();
    }
    return 0;
  }
  fd = open_waiting(path, O_WRONLY);
  return fd.get() >= 0 ? 0 : errno;
}

class PosixPaths : public HostPaths {
 public:
  explicit PosixPaths(StepHook step) : step_(std::move(step)) {}

  ErrorCode open_path(const std::string& path, std::unique_ptr<HostFile>& file, int& host) override {
    Fd fd = open_waiting(path, O_RDONLY);
    if (fd.get() < 0) return failed(errno, HostCall::kRead, host);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return failed(errno, HostCall::kRead, host);
    if (S_ISDIR(st.st_mode)) return refused(EISDIR, host);
    file = posix::make_file(std::move(fd), posix::id_of(st), &step_);
    return kOk;
  }

  ErrorCode create_path(const std::string& typed, std::unique_ptr<NewFile>& file, int& host,
                        std::string& written) override {
    std::string path = typed;
    struct stat st {};
    int followed = follow_links(path, st);
    if (followed != 0 && followed != ENOENT) return failed(followed, HostCall::kCreate, host);
    // A link whose text is no path (a descriptor's entry under /proc that
    // leads to a pipe or a socket) that the host still follows: what it
    // leads to is written directly under the typed name.
    if (followed == ENOENT && ::stat(typed.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      path = typed;
      followed = 0;
    }
    if (followed == 0) {
      if (S_ISDIR(st.st_mode)) return refused(EISDIR, host);
      if (!S_ISREG(st.st_mode)) {
        Fd fd;
        if (const int error = open_direct(path, st, fd)) return failed(error, HostCall::kCreate, host);
        if (::fstat(fd.get(), &st) != 0) return failed(errno, HostCall::kCreate, host);
        file = std::make_unique<DirectOutput>(posix::make_file(std::move(fd), posix::id_of(st), &step_));
        written = path;
        return kOk;
      }
    }
    const std::string folder = folder_of(path);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return failed(errno, HostCall::kCreate, host);
    errno = 0;
    const ErrorCode code = posix::create_named_output(std::move(dir), name_of(path), &step_, file);
    // The name became something else meanwhile, or the host refused.
    if (code == kBadFileNumber) return refused(EEXIST, host);
    host = code == kOk ? 0 : errno;
    if (code == kOk) written = folder + "/" + static_cast<const posix::PosixNewFile&>(*file).temporary();
    return code;
  }

  ErrorCode identify_path(const std::string& path, FileId& id) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return host_error(errno, HostCall::kRead);
    id = posix::id_of(st);
    return kOk;
  }

  bool holds_file(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

 private:
  static ErrorCode failed(int error, HostCall call, int& host) {
    host = error;
    return host_error(error, call);
  }
  static ErrorCode refused(int error, int& host) {
    host = error;
    return kBadFileNumber;
  }

  StepHook step_;
};

}  // namespace

std::unique_ptr<HostPaths> make_host_paths(StepHook step) { return std::make_unique<PosixPaths>(std::move(step)); }

}  // namespace datautil
