/*
 * Turns drive letters and 8 + 3 names into descriptors and directory entries of the host. A
 * drive's folder is opened once, and lookups then run relative to that descriptor. find() rests on
 * scan(), which passes on only the entries that short_name() accepts and that are regular files.
 * The same name test helps to tell temporaries from other dot files, by splitting an entry into a
 * base name, a process id and a count.
 */
#include "datautil/files/posix_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "datautil/files/host_errors.h"

namespace datautil::posix {

Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

// The device belongs to the identity because inode numbers are unique only within one file system.
FileId id_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool is_directory(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

ErrorCode open_drive(char drive, Fd& dir) {
  std::string path = ".";
  if (drive != 0) {
    char upper[2] = {drive, 0};
    // Counts on an upper-case letter: 'C' - 'A' + 'a' gives 'c'.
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
  // The folder can vanish between the look and the open, which then counts as no drive too.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kDiskNotReady : host_error(errno, HostCall::kRead);
  dir = Fd(fd);
  return kOk;
}

bool short_name(const char* entry, FileSpec& spec) {
  std::size_t length = std::strlen(entry);
  // 8 + 1 + 3 characters at most, which also is the size of `shown`.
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

namespace {

// The digits of `text` as a number greater than 0; false when it is not one.
bool count_of(std::string_view text, long& value) {
  // Nine digits at most, so that the value fits even a 32-bit long.
  if (text.empty() || text.size() > 9 || text[0] == '0') return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

int own_temporary(const char* entry, long pids[2]) {
  std::string_view name(entry);
  if (!name.starts_with('.')) return 0;
  std::string_view parts[4];
  std::size_t n = 0;
  for (std::size_t from = 1;;) {
    const std::size_t dot = name.find('.', from);
    if (n == 4) return 0;
    parts[n++] = name.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  // NAME.PID[.COUNT] or NAME.EXT.PID[.COUNT].
  int found = 0;
  // ".NAMES.471.2" splits into three parts: one base part gives process 471 with count 2, two give
  // process 2 without a count.
  for (std::size_t base_parts = 1; base_parts <= 2; ++base_parts) {
    if (n < base_parts + 1 || n > base_parts + 2) continue;
    const std::string base(name.substr(1, static_cast<std::size_t>(parts[base_parts - 1].end() - name.begin()) - 1));
    FileSpec spec;
    long pid = 0;
    long count = 0;
    if (short_name(base.c_str(), spec) && count_of(parts[base_parts], pid) &&
        (n == base_parts + 1 || count_of(parts[base_parts + 1], count)))
      pids[found++] = pid;
  }
  return found;
}

int temporary_of(std::string_view entry, std::string_view name, long& pid) {
  // The 3 stands for two dots and at least one digit, so the index after the name stays in range.
  if (!entry.starts_with('.') || entry.size() < name.size() + 3 || entry.substr(1, name.size()) != name ||
      entry[name.size() + 1] != '.')
    return 0;
  std::string_view rest = entry.substr(name.size() + 2);
  const std::size_t dot = rest.find('.');
  long count = 0;
  if (dot != std::string_view::npos && !count_of(rest.substr(dot + 1), count)) return 0;
  return count_of(rest.substr(0, dot), pid) ? 1 : 0;
}

namespace {

bool is_regular(int dir, const char* entry) {
  struct stat st;
  return ::fstatat(dir, entry, &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

ErrorCode scan(int dir, const std::function<void(const char*, const FileSpec&)>& each) {
  // closedir() closes the descriptor it was given, so the caller's stays open; the copy shares its
  // read position, hence the rewind.
  int copy = ::dup(dir);
  if (copy < 0) return host_error(errno, HostCall::kRead);
  DIR* d = ::fdopendir(copy);
  if (d == nullptr) {
    // Taken before the close, which may change errno.
    ErrorCode code = host_error(errno, HostCall::kRead);
    ::close(copy);
    return code;
  }
  ::rewinddir(d);
  FileSpec spec;
  ErrorCode code = kOk;
  for (;;) {
    // readdir() returns null both at the end and on failure; only errno tells them apart.
    errno = 0;
    dirent* e = ::readdir(d);
    if (e == nullptr) {
      if (errno != 0) code = host_error(errno, HostCall::kRead);
      break;
    }
    // The entry name lasts only until the next readdir(), so `each` must copy what it keeps.
    if (short_name(e->d_name, spec) && is_regular(dir, e->d_name)) each(e->d_name, spec);
  }
  ::closedir(d);
  return code;
}

ErrorCode find(int dir, const FileSpec& spec, std::string& found) {
  FileSpec wanted = spec;
  // scan() reports names with drive 0, so the comparison needs the same.
  wanted.drive = 0;
  found.clear();
  ErrorCode code = scan(dir, [&](const char* entry, const FileSpec& name) {
    // Directory order is arbitrary; keeping the lowest makes the choice stable.
    if (name == wanted && (found.empty() || found > entry)) found = entry;
  });
  if (code != kOk) return code;
  return found.empty() ? kFileNotFound : kOk;
}

}  // namespace datautil::posix
