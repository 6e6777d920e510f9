// Writing one text file in whole 128-byte blocks: bytes collect in a buffer
// of many blocks that goes to the disk only when full, so the file grows in
// whole blocks; finish() adds the end-of-file mark and fills its block with
// the mark's byte (0x1A). Each operation returns kOk or the code of the
// first failed write; what to do about it is the caller's.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "datautil/numbers/short_copy.h"
#include "datautil/files/error_codes.h"
#include "datautil/files/host_disk.h"

namespace datautil {

class TextWriter {
 public:
  // Collects in `buffer` (a whole number of blocks), which outlives the writer.
  explicit TextWriter(std::span<char> buffer) : buffer_(buffer) {}
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Starts writing `file`, which stays open while written.
  void start(HostFile& file);
  // Bytes that fit the buffer go in at once; others fill it, write it out
  // when full and go on.
  [[nodiscard]] ErrorCode put(std::string_view bytes) {
    if (bytes.size() > buffer_.size() - len_) return put_through(bytes);
    if (!bytes.empty()) std::memcpy(buffer_.data() + len_, bytes.data(), bytes.size());
    len_ += bytes.size();
    return kOk;
  }
  // `head`, each of `pieces` and CR LF, as put() of each in turn.
  [[nodiscard]] ErrorCode put_line(std::string_view head, std::span<const std::string_view> pieces) {
    std::size_t size = head.size() + 2;
    for (std::string_view piece : pieces) size += piece.size();
    if (size > buffer_.size() - len_) return put_line_through(head, pieces);
    char* at = buffer_.data() + len_;
    at = copy(at, head);
    for (std::string_view piece : pieces) at = copy(at, piece);
    at[0] = '\r';
    at[1] = '\n';
    len_ += size;
    return kOk;
  }
  // The end-of-file mark, its filler, the last buffer and the flush to the
  // disk (fsync); the file is not closed.
  [[nodiscard]] ErrorCode finish();

 private:
  ErrorCode put_through(std::string_view bytes);
  ErrorCode put_line_through(std::string_view head, std::span<const std::string_view> pieces);
  // Copies `bytes` to `at`; the end of the copy.
  static char* copy(char* at, std::string_view bytes) {
    short_copy(at, bytes.data(), bytes.size());
    return at + bytes.size();
  }
  ErrorCode write_buffer();

  std::span<char> buffer_;
  HostFile* file_ = nullptr;
  std::size_t len_ = 0;  // bytes held in the buffer
};

}  // namespace datautil
