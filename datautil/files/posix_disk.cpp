// The host disk: drives are folders, files are the regular files of a drive
// folder whose names are 8 + 3 names (posix_folder.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "datautil/console/break_note.h"
#include "datautil/files/error_codes.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/host_errors.h"
#include "datautil/files/posix_files.h"
#include "datautil/files/posix_folder.h"
#include "datautil/files/posix_pairs.h"

namespace datautil {

namespace {

using posix::Fd;
using posix::find;
using posix::id_of;
using posix::open_drive;

// Takes the flock `how` on the folder `dir`, waiting while another process
// holds one that conflicts; a break noted before or during the wait ends it
// (BreakKey) instead of waiting for that run.
ErrorCode take_lock(int dir, int how) {
  act_on_break_note();
  while (::flock(dir, how) != 0) {
    if (errno == EINTR) {
      act_on_break_note();
      continue;
    }
    // A file system without locks (some network and user-space ones):
    // the folder is used as it is.
    if (errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS) break;
    return host_error(errno, HostCall::kRead);
  }
  return kOk;
}

// A flock on a drive folder, released when its descriptor closes.
class PosixLock : public FolderLock {
 public:
  PosixLock(Fd dir, int& held) : dir_(std::move(dir)), held_(held) { ++held_; }
  ~PosixLock() override { --held_; }

 private:
  Fd dir_;
  int& held_;
};

class PosixDisk : public Disk {
 public:
  explicit PosixDisk(StepHook step) : step_(std::move(step)) {}

  ErrorCode open_read(const FileSpec& spec, std::unique_ptr<HostFile>& file) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = enter(spec.drive, dir, "open")) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    Fd fd(::openat(dir.get(), entry.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return host_error(errno, HostCall::kRead);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return host_error(errno, HostCall::kRead);
    file = posix::make_file(std::move(fd), id_of(st), &step_);
    return kOk;
  }

  ErrorCode create(const FileSpec& spec, std::span<const FileId> keep, std::unique_ptr<NewFile>& file) override {
    Fd dir;
    if (ErrorCode code = enter(spec.drive, dir, nullptr)) return code;
    return posix::create_output(std::move(dir), spec, keep, &step_, file);
  }

  ErrorCode lock(char drive, LockKind kind, std::unique_ptr<FolderLock>& lock) override {
    Fd dir;
    if (ErrorCode code = enter(drive, dir, "lock")) return code;
    if (ErrorCode code = take_lock(dir.get(), kind == LockKind::kShared ? LOCK_SH : LOCK_EX)) return code;
    if (kind == LockKind::kExclusive) {
      posix::tidy_folder(dir.get());
    } else if (posix::has_pair_record(dir.get())) {
      // A step that a killed run left, found now that no placing can begin:
      // put in order alone, then shared again.
      if (ErrorCode code = take_lock(dir.get(), LOCK_EX)) return code;
      posix::tidy_folder(dir.get());
      if (ErrorCode code = take_lock(dir.get(), LOCK_SH)) return code;
    }
    lock = std::make_unique<PosixLock>(std::move(dir), held_);
    return kOk;
  }

  ErrorCode remove(const FileSpec& spec) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = enter(spec.drive, dir, "delete")) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    if (::unlinkat(dir.get(), entry.c_str(), 0) != 0) return host_error(errno, HostCall::kChange);
    return kOk;
  }

  ErrorCode list(char drive, std::vector<FileSpec>& names) override {
    Fd dir;
    names.clear();
    if (ErrorCode code = enter(drive, dir, "list")) return code;
    return posix::scan(dir.get(), [&](const char*, const FileSpec& name) {
      names.push_back(name);
      names.back().drive = drive;
    });
  }

  ErrorCode identify(const FileSpec& spec, FileId& id) override {
    Fd dir;
    std::string entry;
    if (ErrorCode code = enter(spec.drive, dir, nullptr)) return code;
    if (ErrorCode code = find(dir.get(), spec, entry)) return code;
    struct stat st;
    if (::fstatat(dir.get(), entry.c_str(), &st, 0) != 0) return host_error(errno, HostCall::kRead);
    id = id_of(st);
    return kOk;
  }

  ErrorCode place_pair(NewFile& data, NewFile& dictionary) override {
    auto& new_data = static_cast<posix::PosixNewFile&>(data);
    auto& new_dictionary = static_cast<posix::PosixNewFile&>(dictionary);
    std::unique_ptr<FolderLock> held;
    if (ErrorCode code = lock(new_data.spec().drive, LockKind::kExclusive, held)) return code;
    // A break that came while another run held the folder: neither file
    // moves. From the first rename on, a break waits for the step's end.
    act_on_break_note();
    return posix::place_pair(new_data.dir(), new_data, new_dictionary, &step_);
  }

  ErrorCode scratch(char drive, std::unique_ptr<HostFile>& file) override {
    Fd dir;
    if (ErrorCode code = enter(drive, dir, "create")) return code;
    Fd fd(::openat(dir.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    // A file system without unnamed files: a hidden name of this process,
    // removed as soon as the file is open.
    for (unsigned n = 0; fd.get() < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EEXIST) && n < 100; ++n) {
      const std::string name = ".SCRATCH." + std::to_string(::getpid()) + "." + std::to_string(n);
      fd = Fd(::openat(dir.get(), name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
      if (fd.get() >= 0) ::unlinkat(dir.get(), name.c_str(), 0);
    }
    if (fd.get() < 0) return host_error(errno, HostCall::kChange);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return host_error(errno, HostCall::kRead);
    file = posix::make_file(std::move(fd), id_of(st), &step_);
    return kOk;
  }

 private:
  // Opens the folder of `drive` for an operation (`what`, for the hook; none
  // for a look that is part of another operation), first completing or
  // undoing a step that a killed run left there, under the folder's
  // exclusive lock. A run that holds a lock of its own has put its folders
  // in order when it took it, and must not wait for itself. Leftovers go
  // too, once a run, when no other run holds the folder.
  ErrorCode enter(char drive, Fd& dir, const char* what) {
    if (what != nullptr)
      if (ErrorCode code = posix::step(&step_, what)) return code;
    if (ErrorCode code = open_drive(drive, dir)) return code;
    if (held_ > 0) return kOk;
    const bool record = posix::has_pair_record(dir.get());
    const bool first = !(tidied_ & (1u << (drive & 31)));
    if (!record && !first) return kOk;
    tidied_ |= 1u << (drive & 31);
    Fd folder;
    if (ErrorCode code = open_drive(drive, folder)) return code;
    if (record) {
      if (ErrorCode code = take_lock(folder.get(), LOCK_EX)) return code;
    } else if (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
      return kOk;
    }
    posix::tidy_folder(folder.get());
    return kOk;
  }

  StepHook step_;
  int held_ = 0;               // folder locks this run holds
  std::uint32_t tidied_ = 0;   // drives whose leftovers this run has looked for
};

}  // namespace

std::unique_ptr<Disk> make_host_disk(StepHook step) { return std::make_unique<PosixDisk>(std::move(step)); }

bool no_drive_folders() {
  for (const char* name : {"A", "B", "a", "b"})
    if (posix::is_directory(name)) return false;
  return true;
}

}  // namespace datautil
