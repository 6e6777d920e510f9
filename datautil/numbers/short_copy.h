// Copies of a few bytes, as record lines and screen lines are made of, done
// in place: two overlapping loads and stores instead of a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace datautil {

// The first and the last sizeof(Word) bytes of `n` (from sizeof(Word) to
// twice that), which together are all of them.
template <typename Word>
inline void copy_ends(char* to, const char* from, std::size_t n) {
  Word head;
  Word tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// Copies `n` bytes from `from` to `to` (which do not overlap); reads and
// writes only those bytes.
inline void short_copy(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    copy_ends<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    copy_ends<std::uint32_t>(to, from, n);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace datautil
