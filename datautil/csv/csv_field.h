// Text fields of a CSV row as written: a field that holds a comma, a double
// quote, a line end (CR or LF), or a blank at its start or end is quoted,
// its inner quotes doubled; any other field stands as it is.
#pragma once

#include <string>
#include <string_view>

namespace datautil {

bool needs_quotes(std::string_view text);

// Appends `text` to `out` as one CSV field.
void append_csv_field(std::string& out, std::string_view text);

}  // namespace datautil
