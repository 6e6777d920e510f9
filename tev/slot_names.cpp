/*
 * Turns a slot's fixed-width name and extension bytes into text, and fills them from a file name.
 * One reading stops at blanks and folds case; the other stops at NUL bytes and keeps case.
 */
#include "tev/slot_names.h"

#include <algorithm>

#include "tev/name_match.h"

namespace tev {

namespace {

// Only A to Z change, whatever the locale; bytes from 0x80 up pass through.
char lower(std::uint8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

void append_until_blank(std::string& text, const std::uint8_t* field, std::size_t width) {
  for (std::size_t k = 0; k < width && field[k] != ' '; ++k) text += lower(field[k]);
}

std::string until_nul(const std::uint8_t* field, std::size_t width) {
  std::string text;
  for (std::size_t k = 0; k < width && field[k] != 0; ++k) text += static_cast<char>(field[k]);
  return text;
}

}  // namespace

std::string display_name(const Slot& slot) {
  std::string text;
  text.reserve(kNameWidth + 1 + kExtensionWidth);
  append_until_blank(text, slot.name_field(), kNameWidth);
  text += '.';
  append_until_blank(text, slot.extension_field(), kExtensionWidth);
  return text;
}

void slot_name(std::string_view file_name, Slot& slot) {
  const NameForm form = name_form(file_name);
  // One copy fills both fields, so the extension must directly follow the name in the slot.
  std::copy(form.begin(), form.end(), slot.name_field());
}

std::string stored_name(const Slot& slot) {
  std::string name = until_nul(slot.name_field(), kNameWidth);
  std::string extension = until_nul(slot.extension_field(), kExtensionWidth);
  name.resize(kNameWidth, ' ');
  // until_nul gives at most kExtensionWidth characters, so the subtraction cannot wrap.
  return name + '.' + std::string(kExtensionWidth - extension.size(), ' ') + extension;
}

}  // namespace tev
