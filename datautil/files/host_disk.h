// The host's file operations behind one narrow interface, so that tests can
// stand in a disk that is write-protected, full, not ready or failing at any
// one operation.
//
// Every operation returns kOk or the error code of its failure: the drive
// folder missing kDiskNotReady; no such file kFileNotFound; a create, write
// or delete refused for permission or a read-only file system
// kDiskWriteProtect; no space while writing, or a file size limit, kDiskFull;
// no further file can be created kTooManyFiles; an I/O error kDeviceIoError;
// no memory for the host kOutOfMemory; anything else kDiskMediaError.
//
// Outputs appear whole or not at all: create() makes a new temporary file in
// the output's drive folder, under a name that begins with "." (no listing
// shows it); only place() gives it the output's name, replacing whatever held
// that name. An output dropped before it was placed leaves the name as it was.
// The two files of a data set change together (place_pair): whatever happens,
// a reader finds the old pair or the new one, never one file of each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "datautil/files/error_codes.h"
#include "datautil/files/file_spec.h"

namespace datautil {

// Which host file a name leads to: two names are the same file when their
// identities are equal, whatever their spelling (hard and symbolic links).
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};

class HostFile {
 public:
  virtual ~HostFile() = default;
  // Reads up to `size` bytes; `got` is 0 at the end of the file.
  virtual ErrorCode read(char* buffer, std::size_t size, std::size_t& got) = 0;
  // Writes all `size` bytes or fails.
  virtual ErrorCode write(const char* buffer, std::size_t size) = 0;
  // Makes everything written so far durable on the disk (fsync).
  virtual ErrorCode flush() = 0;
  // Reads the same file again from its first byte, whatever has taken its
  // name meanwhile.
  virtual ErrorCode rewind() = 0;
  virtual ErrorCode close() = 0;
  virtual FileId id() const = 0;
};

// A file being written as an output, under its temporary name.
class NewFile : public HostFile {
 public:
  // Gives the closed file the output's name by a rename, replacing the file
  // that holds it then (also one that another run put there since the
  // create). Once placed the file is no longer temporary.
  virtual ErrorCode place() = 0;
  // Makes the names of the output's folder durable (fsync of the folder).
  virtual ErrorCode flush_folder() = 0;
  // Removes the temporary file unless it was placed; the destructor does the
  // same. Not counted among the operations that can fail: it is the cleanup
  // after one did.
  virtual void discard() = 0;
};

// A lock held on a drive folder (flock) for the life of the object.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

enum class LockKind { kShared, kExclusive };

class Disk {
 public:
  virtual ~Disk() = default;
  // Reading follows links.
  virtual ErrorCode open_read(const FileSpec& spec, std::unique_ptr<HostFile>& file) = 0;
  // Starts an output that will replace a file of that name (under its own
  // host name) or make NAME.EXT in upper case: a new, empty temporary file,
  // created exclusively in the same folder. The checks are made on the
  // output's own name now: a name held by anything but a regular file (a
  // link, a folder) is refused with kBadFileNumber, and so is a file that is
  // one of `keep` (the files open now); an existing file that this user may
  // not write is refused as the host refuses to open it (kDiskWriteProtect).
  // A name that another run puts in place while the checks look is an
  // existing file, never a refused name.
  // The new file has the mode of the file it replaces (a new name: 0666 less
  // the umask) and, as far as the host allows, its owner and group.
  virtual ErrorCode create(const FileSpec& spec, std::span<const FileId> keep,
                           std::unique_ptr<NewFile>& file) = 0;
  // Locks the folder of `drive`, waiting while another process holds a lock
  // that conflicts; a break noted before or during the wait ends it
  // (BreakKey). Readers of a data set share it; putting a data set in place
  // takes it alone.
  virtual ErrorCode lock(char drive, LockKind kind, std::unique_ptr<FolderLock>& lock) = 0;
  virtual ErrorCode remove(const FileSpec& spec) = 0;
  // Every regular file of the drive whose host name is an 8 + 3 name.
  virtual ErrorCode list(char drive, std::vector<FileSpec>& names) = 0;
  // The identity of the file `spec` names (links followed); kFileNotFound
  // when there is none.
  virtual ErrorCode identify(const FileSpec& spec, FileId& id) = 0;
  // A new, empty file in the folder of `drive` for a job's own use, read
  // and written through `file`: it has no name (no listing shows it), and
  // the host removes it when it is closed, however the run ends.
  virtual ErrorCode scratch(char drive, std::unique_ptr<HostFile>& file) = 0;
  // Puts the closed outputs of one data set in place together, data file
  // first, under the folder's exclusive lock: until both have their names
  // the old files stay reachable, and a commit record in the folder lets the
  // next run complete the step (both new files whole) or undo it when this
  // run dies between the renames. When either rename fails the old files
  // are put back under their names and the code is returned; the outputs
  // stay unplaced, to be discarded. A break noted before the first rename
  // ends it (BreakKey) with nothing moved; once the renames have begun a
  // break waits until they end.
  virtual ErrorCode place_pair(NewFile& data, NewFile& dictionary) = 0;
};

// Called by the host disk before each host operation with its kind ("open",
// "create", "read", "write", "flush", "close", "lock", "list", "delete",
// "rename", "link", "record", "folder flush"); a code other than kOk fails
// that operation. Tests stand in faults at the Nth operation with it, or end
// the process there; the program passes none.
using StepHook = std::function<ErrorCode(std::string_view what)>;

// The real disk: the current drive is the working folder, drive X: its
// subfolder X (or x when there is no X). Names match case-insensitively.
// Every drive folder that a run opens a file in, writes to or locks is put
// in order first: a pair step that a killed run left is completed or undone,
// and a temporary file that a killed run left is removed.
std::unique_ptr<Disk> make_host_disk(StepHook step = {});

// True when the working folder holds no drive folder (A, B, a or b).
bool no_drive_folders();

}  // namespace datautil
