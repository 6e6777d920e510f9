/*
 * Derives a file name from a slot, refusing an unfit one whole instead of repairing it.
 */
#include "tev/output_name.h"

#include "tev/slot_names.h"

namespace tev {

std::optional<std::string> output_name(const Slot& slot) {
  std::string name = display_name(slot);
  if (slot.extension_field()[0] == ' ') name.pop_back();  // "readme." names the file readme
  // A display name of "..." with a blank extension is ".." by now.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || c == '/' || c == '\\' || c == ':') return std::nullopt;
  }
  return name;
}

}  // namespace tev
