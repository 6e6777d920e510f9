// The name under which e creates a member's file in the current folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tev/directory_image.h"

namespace tev {

// The display name, without its final full stop when the extension is
// blank; nothing when that name could reach outside the current folder or is
// no plain file name: a "/", "\" or ":", a byte below the blank or above 126,
// or an empty name, "." or "..".
[[nodiscard]] std::optional<std::string> output_name(const Slot& slot);

// The original name stored in a squeezed member, lower-cased as a display
// name is, under the same rule; nothing when it fails it.
[[nodiscard]] std::optional<std::string> expanded_name(std::string_view original_name);

}  // namespace tev
