// Copies between open files inside the kernel: the bytes never pass through
// the program. Offsets are given explicitly and the files' positions are
// left alone. Each copy gives the number of bytes written, fewer than asked
// when the source ended, a write failed, or the kernel cannot copy between
// those files (then often none).
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace tev {

// The file system's own copy of a range; where both start on page
// boundaries it may share blocks instead of copying them.
std::uint64_t copy_range(int from, off_t in, int to, off_t out, std::uint64_t size);

// A copy through a large pipe: for other ranges faster than the file
// system's own, which moves them through a small one. The pipe is made at
// the first copy and kept for the next.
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
