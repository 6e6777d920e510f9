// The host's file operations behind one narrow interface, so that tests can
// stand in files that fail to read, write or rename, and record the order
// of writes, flushes to the disk and renames. Every call that can fail gives
// a typed result with the host's reason.
//
// Every file is accessed untranslated: bytes pass unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tev/host_result.h"

namespace tev {

class Stream;

// Anything bytes can be written to.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes `size` bytes; fewer only on a failure, whose reason it gives.
  virtual Transfer write(const std::uint8_t* data, std::size_t size) = 0;
  // Copies up to `size` bytes from the source's position to this sink's by
  // the host alone, moving both positions, and gives the number copied. It
  // may stop early, even before the source's end or at none at all (0 where
  // the host has no such copy, or when the copy failed); the caller copies
  // the rest through a buffer, where a failure shows as a failed write.
  virtual std::uint64_t copy_from(Stream& /*source*/, std::uint64_t /*size*/) { return 0; }
  // True when the bytes go to a terminal's screen.
  virtual bool is_terminal() const { return false; }
};

// Who owns a file and its access permission bits (owner, group, others).
struct Ownership {
  std::uint32_t user = 0;
  std::uint32_t group = 0;
  std::uint32_t permissions = 0;
};

// An open file with a position.
class Stream : public ByteSink {
 public:
  // Reads until `size` bytes have arrived, the data ends or reading fails.
  virtual Transfer read(std::uint8_t* data, std::size_t size) = 0;
  virtual HostStatus seek(std::uint64_t offset) = 0;
  // Moves to the end and gives the length.
  virtual HostResult<std::uint64_t> seek_end() = 0;
  // The length of a regular file as it is now; nothing for pipes, devices, ...
  virtual std::optional<std::uint64_t> regular_size() = 0;
  // The same as it was when the file was opened (or first asked, where the
  // open did not ask): known from the open, so the host is not asked again.
  virtual std::optional<std::uint64_t> opened_size() { return regular_size(); }
  // True when both streams are open on one and the same file.
  virtual bool same_file_as(Stream& other) = 0;
  // The file's owner, group and permissions; a failure where the host keeps
  // none.
  virtual HostResult<Ownership> ownership() { return HostStatus::failure(ENOTSUP); }
  // Gives the file that owner and group, as far as the host lets this run,
  // and then the permissions.
  virtual HostStatus set_ownership(const Ownership& /*owner*/) { return {}; }
  // Cuts a regular file to `size` bytes (it never grows by this).
  virtual HostStatus truncate(std::uint64_t size) = 0;
  // Makes everything written so far durable on the disk.
  virtual HostStatus sync() = 0;
  // Starts writing what was written so far to the disk without waiting for
  // it, so that a later sync() has less to wait for.
  virtual void start_sync() {}
};

// How a command uses a library. Each holds a lock on the library file for as
// long as the stream is open, waiting for other runs to release theirs: a
// shared one for reading, an exclusive one for an update. Once locked, the
// name is checked to lead to the very file locked; when another run has put
// a new library in its place meanwhile, the name is opened and locked again.
enum class LibraryAccess { read, update };

// A file created under a hidden name of its own.
struct TemporaryFile {
  std::unique_ptr<Stream> stream;
  std::string name;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing file for reading (never a folder).
  virtual HostResult<std::unique_ptr<Stream>> open_read(const std::string& name) = 0;
  // An existing regular file (a link followed), locked as `access` says.
  // Anything else, a folder, a FIFO or a device, is refused at once, without
  // waiting on it.
  virtual HostResult<std::unique_ptr<Stream>> open_library(const std::string& name, LibraryAccess access) = 0;
  // A new, empty library for reading and writing, made only when nothing
  // bears the name, and locked for an update before any other run can open
  // it. Error EEXIST when something bore the name (another run may have
  // created it first). A signal that ends the run removes it, until
  // keep_created() is called.
  virtual HostResult<std::unique_ptr<Stream>> create_library(const std::string& name) = 0;
  // A new, empty file for reading and writing, made only when nothing (not
  // even a dangling link) bears the name. A signal that ends the run removes
  // it, until it is renamed or keep_created() is called.
  virtual HostResult<std::unique_ptr<Stream>> create_exclusive(const std::string& name) = 0;
  // A new, empty file in the folder of `name` under a hidden name of its own
  // (a "." name holding the process id) that no other file bears, locked for
  // as long as it is open; a signal that ends the run removes it, until it is
  // renamed or keep_created() is called.
  virtual HostResult<TemporaryFile> create_temporary(const std::string& name) = 0;
  // Removes, in the folder of `name`, the files of create_temporary's form
  // that killed runs left: those that no process holds locked and whose
  // process (the id in the name) no longer runs. Anything else stays.
  virtual void remove_leftovers(const std::string& name) = 0;
  // The file created last stays when a signal ends the run.
  virtual void keep_created() = 0;
  // True when any entry (a dangling link included) bears the name.
  virtual bool exists(const std::string& name) = 0;
  // True when both names lead to one and the same existing file.
  virtual bool same_file(const std::string& a, const std::string& b) = 0;
  // The name of the file that `name` leads to: `name` itself unless it is a
  // symbolic link, else the path of the link's final target.
  virtual std::string final_name(const std::string& name) = 0;
  virtual HostStatus remove(const std::string& name) = 0;
  // Gives `from` the name `to`, replacing `to` in one step. A file created
  // here that is renamed so is no longer removed by a signal.
  virtual HostStatus rename(const std::string& from, const std::string& to) = 0;
  // Makes the entries of the folder that holds `name` durable on the disk.
  virtual HostStatus sync_folder(const std::string& name) = 0;
};

// A stream over an already open descriptor, not closed by the stream.
std::unique_ptr<Stream> borrow_descriptor(int fd);
// A stream that takes over an open descriptor and closes it at its end.
std::unique_ptr<Stream> own_descriptor(int fd);

// The host's real file system.
class PosixFileSystem : public FileSystem {
 public:
  HostResult<std::unique_ptr<Stream>> open_read(const std::string& name) override;
  HostResult<std::unique_ptr<Stream>> open_library(const std::string& name, LibraryAccess access) override;
  HostResult<std::unique_ptr<Stream>> create_library(const std::string& name) override;
  HostResult<std::unique_ptr<Stream>> create_exclusive(const std::string& name) override;
  HostResult<TemporaryFile> create_temporary(const std::string& name) override;
  void remove_leftovers(const std::string& name) override;
  void keep_created() override;
  bool exists(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;
  std::string final_name(const std::string& name) override;
  HostStatus remove(const std::string& name) override;
  HostStatus rename(const std::string& from, const std::string& to) override;
  HostStatus sync_folder(const std::string& name) override;

 private:
  unsigned temporaries_ = 0;  // hidden names tried so far
  std::string armed_;         // the file a signal would remove now
};

}  // namespace tev
