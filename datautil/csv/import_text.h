// Texts of a CSV as the import's messages and dictionary take them.
#pragma once

#include <string>
#include <string_view>

namespace datautil {

// Of a field quoted in a message, at most this many characters.
inline constexpr std::size_t kShownMax = 40;

// `text` as a message shows it: control characters as "?", a long text cut.
inline std::string shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, kShownMax)) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
  if (text.size() > kShownMax) out += "...";
  return out;
}

// Bytes that no dictionary line can hold: the line ends, the end-of-file
// mark and the NUL that readers pass over.
inline bool has_dictionary_breaker(std::string_view name) {
  return name.find_first_of(std::string_view("\r\n\x1a\0", 4)) != std::string_view::npos;
}

// `text` without the blanks around it, as a number is read.
inline std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A code as a spreadsheet or a data frame writes a number: digits with a
// point or an exponent (1001.0, 1.001e3). Refused under --code-width.
inline bool written_as_number(std::string_view text) {
  bool digit = false;
  bool mark = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' || c == 'e' || c == 'E') {
      mark = true;
    } else if (c != '+' && c != '-') {
      return false;
    }
  }
  return digit && mark;
}

}  // namespace datautil
