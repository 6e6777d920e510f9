// The host's file operations behind one narrow interface, so that tests can
// stand in files that fail to read, write or rename, and record the order
// of writes, flushes to the disk and renames.
//
// Every file is accessed untranslated: bytes pass unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tev {

class Stream;

// Anything bytes can be written to.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes `size` bytes; gives the number written, fewer only on a failure.
  virtual std::size_t write(const std::uint8_t* data, std::size_t size) = 0;
  // Copies up to `size` bytes from the source's position to this sink's by
  // the host alone, moving both positions, and gives the number copied. It
  // may stop early, even before the source's end or at none at all (0 where
  // the host has no such copy); the caller copies the rest through a buffer.
  virtual std::uint64_t copy_from(Stream& /*source*/, std::uint64_t /*size*/) { return 0; }
  // True when the bytes go to a terminal's screen.
  virtual bool is_terminal() const { return false; }
};

struct ReadResult {
  std::size_t count = 0;  // bytes read
  bool failed = false;    // a read error (as opposed to the end of the data)
};

// An open file with a position.
class Stream : public ByteSink {
 public:
  // Reads until `size` bytes have arrived, the data ends or reading fails.
  virtual ReadResult read(std::uint8_t* data, std::size_t size) = 0;
  virtual bool seek(std::uint64_t offset) = 0;
  // Moves to the end and gives the length; nothing when that fails.
  virtual std::optional<std::uint64_t> seek_end() = 0;
  // The length of a regular file as it is now; nothing for pipes, devices, ...
  virtual std::optional<std::uint64_t> regular_size() = 0;
  // The same as it was when the file was opened (or first asked, where the
  // open did not ask): known from the open, so the host is not asked again.
  virtual std::optional<std::uint64_t> opened_size() { return regular_size(); }
  // True when both streams are open on one and the same file.
  virtual bool same_file_as(Stream& other) = 0;
  // The file's access permission bits (owner, group, others); nothing where
  // the host keeps none.
  virtual std::optional<std::uint32_t> permissions() { return std::nullopt; }
  virtual void set_permissions(std::uint32_t /*bits*/) {}
  // Makes everything written so far durable on the disk; false on failure.
  virtual bool sync() = 0;
  // Starts writing what was written so far to the disk without waiting for
  // it, so that a later sync() has less to wait for.
  virtual void start_sync() {}
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing file for reading (never a folder); nullptr when impossible.
  virtual std::unique_ptr<Stream> open_read(const std::string& name) = 0;
  // An existing regular file (a link followed), for reading or for reading
  // and writing; nullptr when impossible. Anything else, a folder, a FIFO or
  // a device, is refused at once, without waiting on it.
  virtual std::unique_ptr<Stream> open_library(const std::string& name, bool writable) = 0;
  // A new, empty file for reading and writing. Whatever non-folder entry bore
  // the name before (a file or a link) is removed first, so nothing is ever
  // written through a link or into an older file.
  virtual std::unique_ptr<Stream> create_new(const std::string& name) = 0;
  // A new, empty file for reading and writing, made only when nothing (not
  // even a dangling link) bears the name; nullptr otherwise. With
  // `removed_if_ended`, a signal that ends the run removes the file first,
  // until keep_created() is called.
  virtual std::unique_ptr<Stream> create_exclusive(const std::string& name, bool removed_if_ended) = 0;
  // The file created last with `removed_if_ended` stays when a signal ends
  // the run.
  virtual void keep_created() = 0;
  // True when any entry (a dangling link included) bears the name.
  virtual bool exists(const std::string& name) = 0;
  // True when both names lead to one and the same existing file.
  virtual bool same_file(const std::string& a, const std::string& b) = 0;
  // The name of the file that `name` leads to: `name` itself unless it is a
  // symbolic link, else the path of the link's final target.
  virtual std::string final_name(const std::string& name) = 0;
  virtual bool remove(const std::string& name) = 0;
  // Gives `from` the name `to`, replacing `to` in one step.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Makes the entries of the folder that holds `name` durable on the disk.
  virtual bool sync_folder(const std::string& name) = 0;
};

// A stream over an already open descriptor, not closed by the stream.
std::unique_ptr<Stream> borrow_descriptor(int fd);
// A stream that takes over an open descriptor and closes it at its end.
std::unique_ptr<Stream> own_descriptor(int fd);

// The host's real file system.
class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<Stream> open_read(const std::string& name) override;
  std::unique_ptr<Stream> open_library(const std::string& name, bool writable) override;
  std::unique_ptr<Stream> create_new(const std::string& name) override;
  std::unique_ptr<Stream> create_exclusive(const std::string& name, bool removed_if_ended) override;
  void keep_created() override;
  bool exists(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;
  std::string final_name(const std::string& name) override;
  bool remove(const std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool sync_folder(const std::string& name) override;
};

}  // namespace tev
