// Copies between open files inside the kernel: the bytes never pass through
// the program. Offsets are given explicitly and the files' positions are
// left alone. Each copy gives the number of bytes written, fewer than asked
// when the source ended, a write failed, or the kernel cannot copy between
// those files (then often none).
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace tev {

// The file system's own copy of a range; it copies best, and may even share
// blocks, where both ranges lie alike within their pages.
std::uint64_t copy_range(int from, off_t in, int to, off_t out, std::uint64_t size);

// A copy through a large pipe, faster than the file system's own for ranges
// that do not lie alike within their pages. The pipe is made at the first
// copy and kept for the next.
class SplicePipe {
 public:
  SplicePipe() = default;
  ~SplicePipe() { close(); }
  SplicePipe(const SplicePipe&) = delete;
  SplicePipe& operator=(const SplicePipe&) = delete;

  std::uint64_t copy(int from, off_t in, int to, off_t out, std::uint64_t size);

 private:
  void close();

  int fds_[2] = {-1, -1};
  int size_ = 0;
};

}  // namespace tev
