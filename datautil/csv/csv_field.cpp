/*
 * Writes text as a CSV field and takes the formula mark off again on reading. append_csv_text()
 * adds the mark first and leaves the quoting to append_csv_field(); csv_text() expects a field
 * whose CSV quotes are already gone.
 */
#include "datautil/csv/csv_field.h"

namespace datautil {

bool needs_quotes(std::string_view text) {
  // front() and back() need at least one character.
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

bool runs_in_a_spreadsheet(std::string_view text) {
  // Text that already begins with a quote is marked again: '=1 becomes ''=1, and csv_text() takes
  // back just one.
  const std::size_t first = text.find_first_not_of('\'');
  if (first == std::string_view::npos) return false;
  switch (text[first]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

void append_csv_text(std::string& out, std::string_view text) {
  if (!runs_in_a_spreadsheet(text)) {
    append_csv_field(out, text);
    return;
  }
  std::string marked = "'";
  marked.append(text);
  append_csv_field(out, marked);
}

std::string_view csv_text(std::string_view field) {
  if (field.starts_with('\'') && runs_in_a_spreadsheet(field)) field.remove_prefix(1);
  return field;
}

}  // namespace datautil
