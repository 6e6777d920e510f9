// Names compared as the library stores them: a file name and a member are
// one when the file name's 8 + 3 slot form equals the member's stored name,
// upper and lower case alike (a library made elsewhere may hold lower-case
// bytes). A file name holding "*" or "?" is a pattern over stored names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tev/directory_image.h"

namespace tev {

// The 11 bytes of a slot's name and extension.
using NameForm = std::array<std::uint8_t, kNameWidth + kExtensionWidth>;

// What `slot_name` stores for `file_name`.
NameForm name_form(std::string_view file_name);

// True for a name holding "*" or "?".
bool is_pattern(std::string_view file_name);

// The slot form of a pattern: "?" stays, matching any one character, a blank
// too; "*" fills the rest of the name part, or of the extension part, with
// "?" and takes the characters of the file name up to the next full stop.
// `read*.*` gives "READ????" and "???"; `*` alone gives eight "?" and a blank
// extension.
NameForm pattern_form(std::string_view pattern);

// True when the slot's stored name equals `form`, case aside.
bool same_stored_name(const Slot& slot, const NameForm& form);
bool same_stored_name(const Slot& a, const Slot& b);

// True when the slot's stored name matches the pattern form, case aside.
bool matches_pattern(const Slot& slot, const NameForm& pattern);

// True when an active slot before slot k (from slot 1 on) has slot k's
// stored name: of two members of one name, the first is the one taken.
bool later_namesake(const DirectoryImage& dir, std::size_t k);

}  // namespace tev
