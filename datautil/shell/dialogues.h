// Dialogue routines shared by the requests.
#pragma once

#include <string_view>

#include "datautil/shell/shell.h"

namespace datautil {

// Shows the field prompt `prompt` (no question mark) and reads shell.reply.
void ask(Shell& shell, std::string_view prompt);

// Digit check of shell.reply: one or more digits "0" to "9" and nothing else.
// Sets the error flag (0 or 1); returns true when it passed.
bool digit_check(Shell& shell);
// The value of a reply that passed the digit check (saturates, never wraps).
long reply_value(const Shell& shell);

// Yes/no check of shell.yes_no_answer: error flag -1 (no Y, y, N or n), 1 (an
// N or n anywhere: a no) or 0 (a yes). Returns the flag.
int yes_no_check(Shell& shell);

// "INPUT ERROR. HIT RETURN TO CONTINUE." read and ignored.
void input_error_prompt(Shell& shell);
// `prompt` (a field prompt) read and ignored; "HIT RETURN TO CONTINUE." by default.
void hit_return(Shell& shell, std::string_view prompt = "HIT RETURN TO CONTINUE.");

// The retry-or-cancel idiom: prints `line`, asks "HIT RETURN TO TRY AGAIN.
// HIT 'X' THEN RETURN TO CANCEL REQUEST."; returns on an empty reply, throws
// ReturnToMenu on any other.
void retry_or_cancel(Shell& shell, std::string_view line);
// "DATA FILE NOT AVAILABLE ON DRIVE INDICATED." and retry-or-cancel.
void missing_data_file_dialogue(Shell& shell);
// "DICTIONARY FILE NOT FOUND ON DRIVE INDICATED" and retry-or-cancel.
void missing_dictionary_dialogue(Shell& shell);

// True when `name` holds a period anywhere.
bool has_extension(std::string_view name);
// "DO NOT USE EXTENSION." then "HIT RETURN TO CONTINUE.".
void extension_notice(Shell& shell);
// "DO NOT USE EXTENSION. HIT RETURN TO CONTINUE.".
void extension_prompt(Shell& shell);

// After a failed create: when the last error was kDiskWriteProtect, "DISK TO RECEIVE OUTPUT
// FILE IS WRITE PROTECTED." and "HIT RETURN TO CONTINUE."; otherwise nothing.
void write_protect_notice(Shell& shell);

}  // namespace datautil
