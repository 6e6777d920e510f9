/*
 * Pads text and numbers with blanks to a minimum width, never cutting them.
 */
#include "tev/text_fields.h"

namespace tev {

std::string left_field(std::string_view text, std::size_t width) {
  std::string field(text);
  // The test also keeps the unsigned subtraction from wrapping.
  if (field.size() < width) field.append(width - field.size(), ' ');
  return field;
}

std::string number_field(unsigned long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

}  // namespace tev
