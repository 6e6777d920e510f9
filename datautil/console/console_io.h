// Buffered byte input and output on a file descriptor, shared by the two
// console devices.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "datautil/numbers/short_copy.h"

namespace datautil {

// Console output, kept until flush() or until the buffer (`capacity` bytes,
// allocated once) is full. A write
// that fails (a full device, a closed pipe or terminal) is noted, and from
// then on output is dropped: the console ends the run at its next read.
class OutputBuffer {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;
  explicit OutputBuffer(int fd, std::size_t capacity = kDefaultCapacity)
      : fd_(fd), capacity_(capacity), buffer_(std::make_unique<char[]>(capacity)) {}
  void append(std::string_view bytes) {
    if (bytes.size() <= capacity_ - used_ && !failed_) {
      short_copy(buffer_.get() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
      return;
    }
    append_through(bytes);
  }
  // append() of each of the three.
  void append(std::string_view a, std::string_view b, std::string_view c) {
    if (a.size() + b.size() + c.size() <= capacity_ - used_ && !failed_) {
      char* at = buffer_.get() + used_;
      short_copy(at, a.data(), a.size());
      short_copy(at + a.size(), b.data(), b.size());
      short_copy(at + a.size() + b.size(), c.data(), c.size());
      used_ += a.size() + b.size() + c.size();
      return;
    }
    append(a);
    append(b);
    append(c);
  }
  void flush();
  bool failed() const { return failed_; }
  // True when the failed write met a pipe that its reader closed.
  bool closed() const { return closed_; }

 private:
  // append() of bytes that do not fit: the buffer goes out when full.
  void append_through(std::string_view bytes);

  int fd_;
  bool failed_ = false;
  bool closed_ = false;
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::unique_ptr<char[]> buffer_;
};

// Console input. Waiting checks the break note every 100 ms, so a break
// noted while waiting ends the wait at once (BreakKey).
class InputBuffer {
 public:
  static constexpr int kTimeout = -1;
  static constexpr int kEnd = -2;  // end of input, hang-up or read error

  explicit InputBuffer(int fd) : fd_(fd) {}
  // The next byte (0 to 255), kTimeout when none came within `timeout_ms`
  // (negative: wait for ever) or kEnd. Throws BreakKey on a noted break.
  int next(int timeout_ms = -1);
  // Gives back the byte that next() just returned.
  void unget() { --pos_; }

 private:
  int fd_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  unsigned char buffer_[4096];
};

}  // namespace datautil
