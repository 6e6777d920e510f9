/*
 * Collects bytes in one buffer and empties it into the sink when the next bytes find no room.
 */
#include "datautil/csv/csv_output.h"

#include <algorithm>
#include <cstring>

namespace datautil {

void CsvOutput::put(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) flush();
    const std::size_t n = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

char* CsvOutput::reserve(std::size_t size) {
  if (kBufferSize - used_ < size) flush();
  return buffer_.get() + used_;
}

void CsvOutput::flush() {
  if (used_ == 0) return;
  const std::size_t size = used_;
  // Reset before the write, so that after a failure a later flush() does not send the same bytes
  // again.
  used_ = 0;
  if (const int error = sink_.write(buffer_.get(), size); error != 0) throw CsvWriteFailed{error};
}

}  // namespace datautil
