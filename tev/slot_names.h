// The two forms that connect file names with slots.
#pragma once

#include <string>
#include <string_view>

#include "tev/directory_image.h"

namespace tev {

// Lower-case text of a slot's name and extension, each taken up to its first
// blank, joined by a full stop that is always there: "foo.txt", "readme.",
// and "." for the directory's own slot. At most 12 characters.
std::string display_name(const Slot& slot);

// Stores the upper-case, blank-filled 8 + 3 form of `file_name` in the slot's
// name and extension; a full stop moves on to the extension, a second one
// starts it again, characters beyond the 11 positions are dropped.
void slot_name(std::string_view file_name, Slot& slot);

// The fields exactly as stored, as "%-8.8s.%3.3s" shows them: each up to its
// first NUL byte, the name padded after, the extension before.
std::string stored_name(const Slot& slot);

}  // namespace tev
