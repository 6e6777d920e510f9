// CSV bytes on their way out: collected in a buffer and handed to a sink in
// whole blocks of 256 KiB (the last piece at the flush), so that the file
// grows by whole pages. A sink that fails stops the writing with
// CsvWriteFailed, which the command reports.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace datautil {

// errno of the failed write.
struct CsvWriteFailed {
  int error = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes; 0, or the errno of the failure.
  virtual int write(const char* bytes, std::size_t size) = 0;
};

class CsvOutput {
 public:
  static constexpr std::size_t kBlock = 256 * 1024;
  // The most that reserve() hands out at once.
  static constexpr std::size_t kRoomMax = 16 * 1024;
  // The bytes held before a block is written.
  static constexpr std::size_t kBufferSize = kBlock + kRoomMax;

  explicit CsvOutput(ByteSink& sink) : sink_(sink), buffer_(new char[kBufferSize]) {}
  CsvOutput(const CsvOutput&) = delete;
  CsvOutput& operator=(const CsvOutput&) = delete;

  void put(std::string_view bytes);
  // Room for `size` bytes (at most kRoomMax) at the end of the buffer, to
  // be taken by commit().
  char* reserve(std::size_t size) {
    if (kBufferSize - used_ < size) write_blocks();
    return buffer_.get() + used_;
  }
  void commit(std::size_t size) { used_ += size; }
  // Everything collected goes to the sink.
  void flush();

 private:
  // Writes the whole blocks held and keeps the rest.
  void write_blocks();
  void write(const char* bytes, std::size_t size);

  ByteSink& sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace datautil
