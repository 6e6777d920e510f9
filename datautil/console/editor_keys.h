// The keys of the line editor and the terminal bytes that spell them.
#pragma once

#include <string_view>

namespace datautil {

enum class EditKey {
  kChar,        // a printable character (Key::ch)
  kEnter,
  kBackspace,
  kDelete,
  kInsert,      // Ins or Ctrl-R
  kLeft,
  kRight,
  kEnd,         // End or Ctrl-N
  kEraseToEnd,  // Ctrl-End or Ctrl-E
  kEraseLine,   // Esc
  kTab,
  kRefused,     // beeps
  kBreak,       // Ctrl-C
  kIgnored,     // a byte that belongs to a character already refused
};

struct Key {
  EditKey kind = EditKey::kIgnored;
  char ch = 0;
};

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kCtrlC = 0x03;

// The key of a single byte other than ESC.
Key key_of_byte(unsigned char byte);

// The key of an escape sequence, given by the bytes after the ESC
// ("[D", "OC", "[3~", "[1;5F" ...). Unknown sequences are refused.
Key key_of_sequence(std::string_view after_escape);

}  // namespace datautil
