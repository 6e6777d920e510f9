// Text of the user's (a name, a path, a word of the command line) as a
// message shows it: every control byte as "?", so that no name can move the
// cursor, clear the screen or start an escape sequence on the terminal that
// reads the message.
#pragma once

#include <string>
#include <string_view>

namespace datautil {

// `text` with each byte below the blank, DEL (0x7F) and each of 0x80 to 0x9F
// as "?"; a control of 0x80 to 0x9F written in UTF-8 (C2 80 to C2 9F) is one
// "?". Other UTF-8 characters stay as they are.
std::string shown_name(std::string_view text);

}  // namespace datautil
