#include "datautil/files/text_writer.h"

#include <algorithm>
#include <cstring>

#include "datautil/files/text_bytes.h"

namespace datautil {

namespace {

constexpr std::size_t kBlock = 128;
// The rest of the last block after the end mark is filled with the mark's
// own byte (0x1A): one byte under two names, for the two jobs it does.
constexpr char kFiller = kEndMark;

}  // namespace

void TextWriter::start(HostFile& file) {
  file_ = &file;
  len_ = 0;
}

ErrorCode TextWriter::write_buffer() {
  const ErrorCode code = file_->write(buffer_.data(), len_);
  len_ = 0;
  return code;
}

ErrorCode TextWriter::put_through(std::string_view bytes) {
  while (!bytes.empty()) {
    if (len_ == buffer_.size()) {
      if (ErrorCode code = write_buffer()) return code;
      continue;
    }
    const std::size_t n = std::min(buffer_.size() - len_, bytes.size());
    std::memcpy(buffer_.data() + len_, bytes.data(), n);
    len_ += n;
    bytes.remove_prefix(n);
  }
  return kOk;
}

ErrorCode TextWriter::put_line_through(std::string_view head, std::span<const std::string_view> pieces) {
  if (ErrorCode code = put(head)) return code;
  for (std::string_view piece : pieces)
    if (ErrorCode code = put(piece)) return code;
  return put("\r\n");
}

ErrorCode TextWriter::finish() {
  if (len_ == buffer_.size()) {
    if (ErrorCode code = write_buffer()) return code;
  }
  buffer_[len_++] = kEndMark;
  const std::size_t fill = (kBlock - len_ % kBlock) % kBlock;
  std::memset(buffer_.data() + len_, kFiller, fill);
  len_ += fill;
  if (ErrorCode code = write_buffer()) return code;
  return file_->flush();
}

}  // namespace datautil
