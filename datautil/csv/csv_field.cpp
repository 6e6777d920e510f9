/*
 * Tests whether a field needs quotes, then appends it unchanged or quoted.
 */
#include "datautil/csv/csv_field.h"

namespace datautil {

bool needs_quotes(std::string_view text) {
  // front() and back() need a non-empty text; an empty field adds nothing to the row.
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ') return true;
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

void append_csv_field(std::string& out, std::string_view text) {
  if (!needs_quotes(text)) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace datautil
