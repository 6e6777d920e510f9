// Bytes in memory as a CSV source or sink, for tests: a source can hand its
// bytes over in pieces of any size, or fail.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "datautil/csv/csv_output.h"
#include "datautil/csv/csv_reader.h"

namespace datautil {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes, std::size_t piece = 1 << 20) : bytes_(std::move(bytes)), piece_(piece) {}
  // After the bytes, a read fails with `error` instead of ending.
  int fail_at_end = 0;

  BytesRead read(char* buffer, std::size_t size) override {
    if (pos_ == bytes_.size() && fail_at_end != 0) return {0, fail_at_end};
    const std::size_t n = std::min({size, piece_, bytes_.size() - pos_});
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return {n, 0};
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t pos_ = 0;
};

class MemorySink : public ByteSink {
 public:
  std::string bytes;
  // Writes fail with this errno once `room` bytes are held.
  std::size_t room = std::string::npos;
  int write(const char* data, std::size_t size) override {
    if (bytes.size() + size > room) return ENOSPC;
    bytes.append(data, size);
    return 0;
  }
};

}  // namespace datautil
