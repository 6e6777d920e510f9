#include "tev/output.h"

#include <cstring>
#include <string>

namespace tev {

Output::Output(ByteSink& target) : target_(target) { buffer_.reserve(kCapacity); }

Output::~Output() { flush(); }

std::size_t Output::write(const std::uint8_t* data, std::size_t size) {
  if (partner_ != nullptr) partner_->flush();
  if (buffer_.size() + size > kCapacity) {
    if (!flush()) return 0;
    if (size >= kCapacity) {
      std::size_t put = target_.write(data, size);
      if (put < size) failed_ = true;
      return put;
    }
  }
  buffer_.insert(buffer_.end(), data, data + size);
  return failed_ ? 0 : size;
}

void Output::print(std::string_view text) {
  write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void Output::print_name(std::string_view name) {
  if (!target_.is_terminal()) return print(name);
  std::string shown(name);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) c = '?';
  }
  print(shown);
}

bool Output::flush() {
  if (!buffer_.empty()) {
    if (target_.write(buffer_.data(), buffer_.size()) < buffer_.size()) failed_ = true;
    buffer_.clear();
  }
  return !failed_;
}

}  // namespace tev
