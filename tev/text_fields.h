// Fixed-width fields of the message templates: %-12s, %4u and the like.
#pragma once

#include <string>
#include <string_view>

namespace tev {

// `text` followed by blanks up to `width` (%-Ns); a longer text stays whole.
std::string left_field(std::string_view text, std::size_t width);

// `value` in decimal after blanks up to `width` (%Nu, %Nd).
std::string number_field(unsigned long value, std::size_t width);

}  // namespace tev
