#include "datautil/commands/shown_name.h"

namespace datautil {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character of two or more bytes at the
// start of `text`; 0 for none.
std::size_t utf8_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if (!continuation(static_cast<unsigned char>(text[k]))) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  // Overlong forms, UTF-16 halves and code points beyond U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

}  // namespace

std::string shown_name(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= 0x80) {
      if (const std::size_t length = utf8_length(text); length > 0) {
        const bool control = c == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F;
        shown += control ? std::string_view("?") : text.substr(0, length);
        text.remove_prefix(length);
        continue;
      }
    }
    shown += c < 0x20 || (c >= 0x7F && c <= 0x9F) ? '?' : text[0];
    text.remove_prefix(1);
  }
  return shown;
}

}  // namespace datautil
