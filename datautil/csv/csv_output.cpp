/*
 * Gathers bytes in one fixed buffer, sends whole blocks when room runs out, and leaves the
 * remainder to flush().
 */
#include "datautil/csv/csv_output.h"

#include <algorithm>
#include <cstring>

namespace datautil {

void CsvOutput::put(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) write_blocks();
    const std::size_t n = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void CsvOutput::write_blocks() {
  // With 270 KiB held, 256 go out and 14 move to the front.
  const std::size_t whole = used_ / kBlock * kBlock;
  if (whole == 0) return;
  const std::size_t rest = used_ - whole;
  used_ = 0;
  write(buffer_.get(), whole);
  std::memmove(buffer_.get(), buffer_.get() + whole, rest);
  used_ = rest;
}

void CsvOutput::flush() {
  const std::size_t size = used_;
  // Emptied before the write, so that bytes of a failed write are not sent again.
  used_ = 0;
  if (size > 0) write(buffer_.get(), size);
}

void CsvOutput::write(const char* bytes, std::size_t size) {
  if (const int error = sink_.write(bytes, size); error != 0) throw CsvWriteFailed{error};
}

}  // namespace datautil
