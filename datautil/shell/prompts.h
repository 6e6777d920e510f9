// Field prompt and line prompt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datautil/console/screen.h"

namespace datautil {

// Takes one field from a typed line: blanks and tabs skipped; a field in
// double quotes runs to the next double quote (or the end of the line);
// otherwise it runs to the first comma or the end of the line, trailing
// blanks removed. Nothing when anything but blanks and tabs is left after
// the field (the reply must be asked again).
std::optional<std::string> take_reply_field(std::string_view line);

// Shows `prompt` (with "? " after it in the question mark form), reads a
// line and returns its one field. A refused line prints "?Redo from start"
// on a line of its own and asks again.
std::string field_prompt(Screen& screen, std::string_view prompt, bool question_mark = false);

// Shows `prompt` and returns the whole line, exactly as typed.
std::string line_prompt(Screen& screen, std::string_view prompt);

}  // namespace datautil
