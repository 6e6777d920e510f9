// Field prompt and line prompt.
#pragma once

#include <string>
#include <string_view>

#include "datautil/shell/screen.h"

namespace datautil {

// Takes one field from a typed line: blanks and tabs skipped; a field in
// double quotes runs to the next double quote (or the end of the line);
// otherwise it runs to the first comma or the end of the line, trailing
// blanks removed. Returns false when anything but blanks and tabs is left
// after the field (the reply must be asked again).
bool take_reply_field(std::string_view line, std::string& field);

// Shows `prompt` (with "? " after it in the question mark form), reads a
// line and puts its one field into `reply`. A refused line prints
// "?Redo from start" on a line of its own and asks again.
void field_prompt(Screen& screen, std::string_view prompt, std::string& reply,
                  bool question_mark = false);

// Shows `prompt` and puts the whole line, exactly as typed, into `answer`.
void line_prompt(Screen& screen, std::string_view prompt, std::string& answer);

}  // namespace datautil
