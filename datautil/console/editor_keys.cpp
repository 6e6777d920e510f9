/*
 * Translates terminal input into editor keys: single bytes through ranges and a switch, escape
 * sequences through a table of exact spellings. What neither knows becomes kRefused, so each call
 * yields a key.
 */
#include "datautil/console/editor_keys.h"

namespace datautil {

Key key_of_byte(unsigned char byte) {
  // 0x7F is left out of the printable range because it is Backspace below.
  if (byte >= 0x20 && byte < 0x7F) return {EditKey::kChar, static_cast<char>(byte)};
  switch (byte) {
    case '\r':
    case '\n': return {EditKey::kEnter};
    case 0x7F:
    case 0x08: return {EditKey::kBackspace};
    case '\t': return {EditKey::kTab};
    case 0x12: return {EditKey::kInsert};      // Ctrl-R
    case 0x0E: return {EditKey::kEnd};         // Ctrl-N
    case 0x05: return {EditKey::kEraseToEnd};  // Ctrl-E
    case kCtrlC: return {EditKey::kBreak};       // Ctrl-C
    default: break;
  }
  // The continuation bytes of a multi-byte character: its first byte beeped.
  if (byte >= 0x80 && byte < 0xC0) return {EditKey::kIgnored};
  // Of a two-byte character such as 0xC3 0xA9, the first byte ends here and the second is ignored,
  // which gives one beep.
  return {EditKey::kRefused};
}

Key key_of_sequence(std::string_view s) {
  struct Entry {
    std::string_view bytes;
    EditKey kind;
  };
  static constexpr Entry kTable[] = {
      {"[D", EditKey::kLeft},        {"OD", EditKey::kLeft},    {"[C", EditKey::kRight},
      {"OC", EditKey::kRight},       {"[3~", EditKey::kDelete}, {"[2~", EditKey::kInsert},
      {"[F", EditKey::kEnd},         {"[4~", EditKey::kEnd},    {"OF", EditKey::kEnd},
      {"[1;5F", EditKey::kEraseToEnd},
  };
  // Whole strings are compared, so "[1;5D" does not pass for "[D".
  for (const Entry& e : kTable)
    if (e.bytes == s) return {e.kind};
  return {EditKey::kRefused};
}

}  // namespace datautil
