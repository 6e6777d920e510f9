#include "datautil/files/posix_pairs.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datautil/files/host_errors.h"

namespace datautil::posix {
namespace {

constexpr std::string_view kRecordHead = "datautil pair step\n";
constexpr std::string_view kRecordEnd = "end\n";

// One file of a step: the name it takes, its temporary, and the new file
// there (inode and size, so that a later run can tell it whole).
struct Entry {
  std::string target;
  std::string temporary;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
};

bool holds_new(int dir, const std::string& name, const Entry& e) {
  struct stat st;
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         static_cast<std::uint64_t>(st.st_ino) == e.inode && static_cast<std::uint64_t>(st.st_size) == e.size;
}

bool exists(int dir, const std::string& name) {
  struct stat st;
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool exchange(int dir, const std::string& a, const std::string& b) {
  return ::renameat2(dir, a.c_str(), dir, b.c_str(), RENAME_EXCHANGE) == 0;
}

// --- the commit record ------------------------------------------------------

void remove_record(int dir) { ::unlinkat(dir, kPairRecord, 0); }

ErrorCode write_record(int dir, const Entry (&entries)[2], const StepHook* hook) {
  if (ErrorCode code = step(hook, "record")) return code;
  std::string text(kRecordHead);
  for (const Entry& e : entries)
    text += e.target + "\t" + e.temporary + "\t" + std::to_string(e.inode) + "\t" + std::to_string(e.size) + "\n";
  text += kRecordEnd;
  Fd fd(::openat(dir, kPairRecord, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) return host_error(errno, HostCall::kCreate);
  ErrorCode code = kOk;
  for (std::size_t done = 0; code == kOk && done < text.size();) {
    const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) code = host_error(errno, HostCall::kWrite);
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (code == kOk) code = flush_fd(fd.get());
  if (code == kOk) code = step(hook, "folder flush");
  if (code == kOk) code = flush_fd(dir);
  if (code != kOk) remove_record(dir);
  return code;
}

bool number_of(std::string_view text, std::uint64_t& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// The entries of the record; false for a record cut short (written by a run
// that died before its first rename) or not of this program's form.
bool read_record(int dir, Entry (&entries)[2]) {
  Fd fd(::openat(dir, kPairRecord, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return false;
  char buffer[1024];
  std::size_t size = 0;
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer + size, sizeof buffer - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
    if (size == sizeof buffer) return false;
  }
  std::string_view text(buffer, size);
  if (!text.starts_with(kRecordHead) || !text.ends_with(kRecordEnd)) return false;
  text.remove_prefix(kRecordHead.size());
  for (Entry& e : entries) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    std::string_view fields[4];
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t tab = line.find('\t');
      if ((tab == std::string_view::npos) != (k == 3)) return false;
      fields[k] = line.substr(0, tab);
      line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    }
    e.target = fields[0];
    e.temporary = fields[1];
    FileSpec spec;
    long pids[2];
    if (!short_name(e.target.c_str(), spec) || own_temporary(e.temporary.c_str(), pids) == 0) return false;
    if (!number_of(fields[2], e.inode) || !number_of(fields[3], e.size)) return false;
  }
  return text == kRecordEnd;
}

// --- one file's move --------------------------------------------------------

enum class Moved { kNone, kExchanged, kRenamed, kReplaced };

struct Move {
  Entry entry;
  PosixNewFile* file = nullptr;
  bool exists = false;  // an old file holds the target
  Moved done = Moved::kNone;
};

// Gives the new file its name: by exchange with an old file (which stays
// under the temporary name), or by a rename that replaces nothing. A name
// that changed since the last look (another run's file, a removal) is looked
// at again.
ErrorCode move(int dir, Move& m, const StepHook* hook) {
  if (ErrorCode code = step(hook, "rename")) return code;
  const char* temporary = m.entry.temporary.c_str();
  // Each look follows a change that another program made to the name; a few
  // are enough for any such race.
  for (int look = 0;; ++look) {
    const char* target = m.entry.target.c_str();
    const unsigned how = m.exists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(dir, temporary, dir, target, how) == 0) {
      if (!m.exists) {
        m.done = Moved::kRenamed;
        return kOk;
      }
      // What the exchange took out must be a file: a name that became a
      // folder or a link meanwhile gets it back.
      struct stat st;
      if (::fstatat(dir, temporary, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
        ::renameat2(dir, temporary, dir, target, RENAME_EXCHANGE);
        return kBadFileNumber;
      }
      m.done = Moved::kExchanged;
      return kOk;
    }
    if (look < 8 && ((m.exists && errno == ENOENT) || (!m.exists && errno == EEXIST))) {
      if (ErrorCode code = target_name(dir, m.file->spec(), m.entry.target, m.exists)) return code;
      continue;
    }
    if (errno != EINVAL && errno != ENOSYS) return host_error(errno, HostCall::kChange);
    // A file system that cannot exchange names: a plain rename, which gives
    // the old file up.
    if (::renameat(dir, temporary, dir, target) != 0) return host_error(errno, HostCall::kChange);
    m.done = Moved::kReplaced;
    return kOk;
  }
}

// Puts the old file back under the target; false when that cannot be done.
bool undo(int dir, Move& m) {
  const Entry& e = m.entry;
  switch (m.done) {
    case Moved::kNone:
      return true;
    case Moved::kExchanged:
      if (!exchange(dir, e.temporary, e.target)) return false;
      break;
    case Moved::kRenamed:
      if (::renameat(dir, e.target.c_str(), dir, e.temporary.c_str()) != 0) return false;
      break;
    case Moved::kReplaced:
      return false;
  }
  m.done = Moved::kNone;
  return true;
}

// --- a step that a killed run left -----------------------------------------

// Completes the step when both new files are whole (under the target or
// still under the temporary), undoes it otherwise; the temporaries then hold
// what is given up. The record stays when a rename fails, for a later run.
void recover(int dir) {
  Entry entries[2];
  if (read_record(dir, entries)) {
    const bool whole = (holds_new(dir, entries[0].target, entries[0]) ||
                        holds_new(dir, entries[0].temporary, entries[0])) &&
                       (holds_new(dir, entries[1].target, entries[1]) ||
                        holds_new(dir, entries[1].temporary, entries[1]));
    for (const Entry& e : entries) {
      // Forward (complete) or back (undo): the new file from `from` to `to`,
      // exchanged with the file there.
      const bool forward = whole && holds_new(dir, e.temporary, e);
      if (!forward && (whole || !holds_new(dir, e.target, e))) continue;
      const std::string& from = forward ? e.temporary : e.target;
      const std::string& to = forward ? e.target : e.temporary;
      struct stat st;
      bool moved = false;
      if (::fstatat(dir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        moved = errno == ENOENT && ::renameat(dir, from.c_str(), dir, to.c_str()) == 0;
      } else {
        // Only ever a file: what is no file there is left alone, and so is the step.
        moved = S_ISREG(st.st_mode) && exchange(dir, from, to);
      }
      if (!moved) return;
    }
    if (flush_fd(dir) != kOk) return;
    for (const Entry& e : entries) ::unlinkat(dir, e.temporary.c_str(), 0);
  }
  // A record cut short was written before any rename: nothing moved.
  remove_record(dir);
}

// True unless the process `pid` is gone or has ended (a zombie, not yet
// waited for by its parent, keeps its id but holds no file and runs no more).
bool runs(long pid) {
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  // "PID (NAME) STATE ...": the name may hold ")" itself, the fields after it none.
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  char text[128];
  const ssize_t got = fd.get() < 0 ? -1 : ::read(fd.get(), text, sizeof text);
  if (got <= 0) return true;
  const std::string_view stat(text, static_cast<std::size_t>(got));
  const std::size_t end = stat.rfind(')');
  if (end == std::string_view::npos || end + 2 >= stat.size()) return true;
  return stat[end + 2] != 'Z' && stat[end + 2] != 'X';
}

}  // namespace

bool has_pair_record(int dir) { return exists(dir, kPairRecord); }

ErrorCode place_pair(int dir, PosixNewFile& data, PosixNewFile& dictionary, const StepHook* hook) {
  Move moves[2];
  moves[0].file = &data;
  moves[1].file = &dictionary;
  for (Move& m : moves) {
    m.entry.temporary = m.file->temporary();
    if (ErrorCode code = target_name(dir, m.file->spec(), m.entry.target, m.exists)) return code;
    struct stat st;
    if (::fstatat(dir, m.entry.temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return host_error(errno, HostCall::kChange);
    m.entry.inode = static_cast<std::uint64_t>(st.st_ino);
    m.entry.size = static_cast<std::uint64_t>(st.st_size);
  }
  if (ErrorCode code = write_record(dir, {moves[0].entry, moves[1].entry}, hook)) return code;
  ErrorCode code = kOk;
  for (Move& m : moves)
    if ((code = move(dir, m, hook)) != kOk) break;
  if (code == kOk && (code = step(hook, "folder flush")) == kOk) code = flush_fd(dir);
  if (code != kOk) {
    // The old files back under their names, the new ones under their
    // temporaries, to be discarded; what cannot go back is left with the
    // record for the next run to complete.
    const bool back = undo(dir, moves[1]) && undo(dir, moves[0]);
    if (back) {
      remove_record(dir);
    } else {
      data.let_go();
      dictionary.let_go();
    }
    return code;
  }
  for (Move& m : moves) {
    // The old file, now under the temporary name, is given up.
    if (m.done == Moved::kExchanged) ::unlinkat(dir, m.entry.temporary.c_str(), 0);
    m.file->let_go();
  }
  remove_record(dir);
  return kOk;
}

void remove_leftovers(int dir, std::string_view only) {
  const int copy = ::dup(dir);
  if (copy < 0) return;
  DIR* d = ::fdopendir(copy);
  if (d == nullptr) {
    ::close(copy);
    return;
  }
  ::rewinddir(d);
  while (const dirent* e = ::readdir(d)) {
    long pids[2];
    const int forms = only.empty() ? own_temporary(e->d_name, pids) : temporary_of(e->d_name, only, pids[0]);
    if (forms == 0 || runs(pids[0]) || (forms == 2 && runs(pids[1]))) continue;
    // Held by no process: its writer's lock is gone with it.
    Fd fd(::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno != EINVAL && errno != EOPNOTSUPP && errno != ENOSYS)
      continue;
    ::unlinkat(dir, e->d_name, 0);
  }
  ::closedir(d);
}

void tidy_folder(int dir) {
  if (has_pair_record(dir)) recover(dir);
  // A step that could not be put in order keeps its files for a later run.
  if (!has_pair_record(dir)) remove_leftovers(dir);
}

}  // namespace datautil::posix
