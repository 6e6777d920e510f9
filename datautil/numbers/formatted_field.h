// Formatted fields: print items laid out by a template.
#pragma once

#include <string_view>

#include "datautil/numbers/decimal.h"

namespace datautil {

// Fixed-capacity text of one formatted field (no allocation).
struct FieldText {
  char chars[64];
  std::size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};

// String field of `width` characters ("\    \" is width 6): shorter text is
// padded with blanks, longer text cut. Width at most 64.
FieldText string_field(std::string_view text, int width);

// Digit field of `width` "#" positions: the value rounded half up on its
// magnitude to a whole number, right-justified, "-" before the digits of a
// negative value (also when it rounds to zero: -0). When the digits and sign
// need more positions, "%" comes first and the value in full; when they exceed
// the field by more than four positions, "%" and an exponent form.
FieldText digit_field(const Decimal& value, int width);

}  // namespace datautil
