/*
 * Collects small writes in one buffer and hands them to the target when the next would not fit, on
 * a flush, or at destruction. Flushing does not call the partner, so two partners cannot call each
 * other endlessly. The error is never cleared, so later writes and flushes keep reporting it.
 */
#include "tev/output.h"

#include <cstring>
#include <string>

namespace tev {

Output::Output(ByteSink& target) : target_(&target) { buffer_.reserve(kCapacity); }

Output::~Output() { (void)flush(); }

Transfer Output::write(const std::uint8_t* data, std::size_t size) {
  // A partner that fails reports it at its own next flush.
  if (partner_ != nullptr) (void)partner_->flush();
  if (buffer_.size() + size > kCapacity) {
    if (!flush()) return {0, error_};
    // The buffer is empty by now, so a block that would fill it goes straight to the target, in
    // order and without a copy.
    if (size >= kCapacity) {
      const Transfer put = target_->write(data, size);
      if (put.failed()) error_ = put.error;
      return put;
    }
  }
  buffer_.insert(buffer_.end(), data, data + size);
  return error_ != 0 ? Transfer{0, error_} : Transfer{size, 0};
}

void Output::print(std::string_view text) {
  // A failure shows at the next flush.
  (void)write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void Output::print_name(std::string_view name) {
  if (!target_->is_terminal()) return print(name);
  std::string shown(name);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) c = '?';
  }
  print(shown);
}

HostStatus Output::redirect(ByteSink& target) {
  const HostStatus flushed = flush();
  target_ = &target;
  return flushed;
}

HostStatus Output::flush() {
  if (!buffer_.empty()) {
    const Transfer put = target_->write(buffer_.data(), buffer_.size());
    if (put.failed() && error_ == 0) error_ = put.error;
    // Emptied after a failure too: some bytes may already have gone out, and a retry would repeat
    // them.
    buffer_.clear();
  }
  return error_ == 0 ? HostStatus{} : HostStatus::failure(error_);
}

}  // namespace tev
