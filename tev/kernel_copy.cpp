/*
 * Repeats system calls that advance local copies of both offsets until the range is done. An
 * interrupted call is repeated, while a zero or any other failure ends the loop. The pipe copy
 * counts a byte only when it leaves the pipe for the target, since bytes taken from the source may
 * still be held inside.
 */
#include "tev/kernel_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace tev {

namespace {
constexpr std::uint64_t kMostPerCall = std::uint64_t{1} << 30;
constexpr int kLargePipe = 1 << 20;  // the most an unprivileged pipe takes by default
constexpr int kSmallPipe = 1 << 16;  // every pipe's size
}  // namespace

std::uint64_t copy_range(int from, off_t in, int to, off_t out, std::uint64_t size) {
  std::uint64_t done = 0;
  while (done < size) {
    const auto want = static_cast<std::size_t>(std::min(size - done, kMostPerCall));
    const ssize_t copied = ::copy_file_range(from, &in, to, &out, want, 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied <= 0) break;
    done += static_cast<std::uint64_t>(copied);
  }
  return done;
}

std::uint64_t SplicePipe::copy(int from, off_t in, int to, off_t out, std::uint64_t size) {
  if (fds_[0] < 0) {
    if (::pipe2(fds_, O_CLOEXEC) != 0) return 0;
    // Where the larger size is refused, pieces shrink to 65536 bytes.
    size_ = ::fcntl(fds_[1], F_SETPIPE_SZ, kLargePipe) > 0 ? kLargePipe : kSmallPipe;
  }
  std::uint64_t done = 0;
  while (done < size) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, size_));
    const ssize_t taken = ::splice(from, &in, fds_[1], nullptr, want, SPLICE_F_MOVE);
    if (taken < 0 && errno == EINTR) continue;
    if (taken <= 0) break;
    auto left = static_cast<std::size_t>(taken);
    // The pipe is emptied before the next piece enters it; a splice into a full pipe that nobody
    // else reads would wait forever.
    while (left > 0) {
      const ssize_t put = ::splice(fds_[0], nullptr, to, &out, left, SPLICE_F_MOVE);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      left -= static_cast<std::size_t>(put);
      done += static_cast<std::uint64_t>(put);
    }
    if (left > 0) {  // a pipe still holding bytes is no use for the next copy
      close();
      break;
    }
  }
  return done;
}

void SplicePipe::close() {
  if (fds_[0] < 0) return;
  ::close(fds_[0]);
  ::close(fds_[1]);
  // Marked closed, so that the next copy makes a new pipe and the destructor closes nothing twice.
  fds_[0] = fds_[1] = -1;
}

}  // namespace tev
