// Text fields of a CSV row as written: a field that holds a comma, a double
// quote, a line end (CR or LF), or a blank at its start or end is quoted,
// its inner quotes doubled; any other field stands as it is.
//
// Text that a spreadsheet would run as a formula (one that begins with "=",
// "+", "-", "@", a tab or a CR, after any number of single quotes) is
// written with one more single quote in front, so that a spreadsheet shows
// it as text; a reader takes that one quote off again, so that the text
// comes back byte for byte. Numbers are never marked.
#pragma once

#include <string>
#include <string_view>

namespace datautil {

bool needs_quotes(std::string_view text);

// Appends `text` to `out` as one CSV field.
void append_csv_field(std::string& out, std::string_view text);

// True when `text` begins, after any single quotes, with a byte that makes a
// spreadsheet take it as a formula.
bool runs_in_a_spreadsheet(std::string_view text);

// Appends the text `text` (a code, an item name) to `out` as one CSV field,
// with the single quote in front when a spreadsheet would run it.
void append_csv_text(std::string& out, std::string_view text);

// The text a text field read from CSV stands for: one leading single quote
// taken off when a spreadsheet would run what follows it.
std::string_view csv_text(std::string_view field);

}  // namespace datautil
