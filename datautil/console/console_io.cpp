/*
 * Moves bytes between fixed buffers and file descriptors, retrying calls that a signal interrupts.
 * Output too big for the room left goes out a full buffer at a time; input is refilled only once
 * the buffered bytes are used up. Failures stay in flags that later appends and reads check.
 */
#include "datautil/console/console_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "datautil/console/break_note.h"
#include "datautil/console/console.h"

namespace datautil {

void OutputBuffer::append_through(std::string_view bytes) {
  if (failed_) return;
  while (!bytes.empty()) {
    if (used_ == capacity_) flush();
    std::size_t n = bytes.size() < capacity_ - used_ ? bytes.size() : capacity_ - used_;
    std::memcpy(buffer_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void OutputBuffer::flush() {
  std::size_t done = 0;
  while (done < used_) {
    ssize_t n = ::write(fd_, buffer_.get() + done, used_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      failed_ = true;
      closed_ = n < 0 && errno == EPIPE;
      break;
    }
  }
  // Emptied even after a failed write, so append_through() finds room again and its loop ends.
  used_ = 0;
}

int InputBuffer::next(int timeout_ms) {
  constexpr int kSlice = 100;
  while (pos_ == end_) {
    if (ended_) return kEnd;
    act_on_break_note();
    // Slices keep the break note checked: a timeout of 250 polls for 100, 100 and 50 ms, then
    // gives kTimeout.
    int wait = timeout_ms < 0 || timeout_ms > kSlice ? kSlice : timeout_ms;
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      return kEnd;
    }
    if (ready == 0) {
      if (timeout_ms < 0) continue;
      timeout_ms -= wait;
      if (timeout_ms <= 0) return kTimeout;
      continue;
    }
    ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      ended_ = true;
      return kEnd;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
  }
  // Unsigned bytes cannot collide with the negative kTimeout and kEnd.
  return buffer_[pos_++];
}

}  // namespace datautil
