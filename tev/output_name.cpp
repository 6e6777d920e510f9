#include "tev/output_name.h"

#include "tev/slot_names.h"

namespace tev {

namespace {

// A name that stays in its folder and names a plain file there.
bool plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> output_name(const Slot& slot) {
  std::string name = display_name(slot);
  if (slot.extension_field()[0] == ' ') name.pop_back();  // "readme." names the file readme
  if (!plain_file_name(name)) return std::nullopt;
  return name;
}

std::optional<std::string> expanded_name(std::string_view original_name) {
  std::string name(original_name);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (!plain_file_name(name)) return std::nullopt;
  return name;
}

}  // namespace tev
