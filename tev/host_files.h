// The host's file operations behind one narrow interface, so that tests can
// stand in files that fail to read, write or rename.
//
// Every file is accessed untranslated: bytes pass unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tev {

// Anything bytes can be written to.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes `size` bytes; gives the number written, fewer only on a failure.
  virtual std::size_t write(const std::uint8_t* data, std::size_t size) = 0;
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
  // The file's access permission bits (owner, group, others); nothing where
  // the host keeps none.
  virtual std::optional<std::uint32_t> permissions() { return std::nullopt; }
  virtual void set_permissions(std::uint32_t /*bits*/) {}
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // An existing file for reading (never a folder); nullptr when impossible.
  virtual std::unique_ptr<Stream> open_read(const std::string& name) = 0;
  // An existing file for reading and writing; nullptr when impossible.
  virtual std::unique_ptr<Stream> open_update(const std::string& name) = 0;
  // A new, empty file for reading and writing. Whatever non-folder entry bore
  // the name before (a file or a link) is removed first, so nothing is ever
  // written through a link or into an older file.
  virtual std::unique_ptr<Stream> create_new(const std::string& name) = 0;
  // True when any entry (a dangling link included) bears the name.
  virtual bool exists(const std::string& name) = 0;
  // True when both names lead to one and the same existing file.
  virtual bool same_file(const std::string& a, const std::string& b) = 0;
  virtual bool remove(const std::string& name) = 0;
  // Gives `from` the name `to`, replacing `to` in one step.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
};

// A stream over an already open descriptor, not closed by the stream.
std::unique_ptr<Stream> borrow_descriptor(int fd);
// A stream that takes over an open descriptor and closes it at its end.
std::unique_ptr<Stream> own_descriptor(int fd);

// The host's real file system.
class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<Stream> open_read(const std::string& name) override;
  std::unique_ptr<Stream> open_update(const std::string& name) override;
  std::unique_ptr<Stream> create_new(const std::string& name) override;
  bool exists(const std::string& name) override;
  bool same_file(const std::string& a, const std::string& b) override;
  bool remove(const std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
};

}  // namespace tev
