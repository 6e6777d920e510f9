// Dialogue routines shared by the requests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datautil/shell/shell.h"

namespace datautil {

// Shows the field prompt `prompt` (no question mark) and returns the reply.
std::string ask(Shell& shell, std::string_view prompt);

// Digit check: one or more digits "0" to "9" and nothing else.
bool digit_check(std::string_view reply);
// The value of a reply that passes the digit check (saturating, never
// wrapping); nothing for one that fails it.
std::optional<long> reply_number(std::string_view reply);
// The value of a reply that passes the digit check and lies in [low, high];
// nothing otherwise.
std::optional<int> number_in(std::string_view reply, int low, int high);

// A menu choice: asks `prompt` until the reply passes the digit check, with
// the input-error prompt after each reply that fails it. Returns the value
// when it lies in [low, high], nothing otherwise (the caller says what an
// out-of-range choice gets).
std::optional<int> read_choice(Shell& shell, std::string_view prompt, int low, int high);
// read_choice() until the value lies in [low, high]; a value out of bounds
// gets the input-error prompt too.
int read_menu_choice(Shell& shell, std::string_view prompt, int low, int high);

// Yes/no check of an answer: a no when it holds an N or n anywhere, else a
// yes when it holds a Y or y, else neither.
enum class YesNo { kYes, kNo, kNeither };
YesNo yes_no_check(std::string_view answer);

// "INPUT ERROR. HIT RETURN TO CONTINUE." read and ignored.
void input_error_prompt(Shell& shell);
// `prompt` (a field prompt) read and ignored; "HIT RETURN TO CONTINUE." by default.
void hit_return(Shell& shell, std::string_view prompt = "HIT RETURN TO CONTINUE.");

// The retry-or-cancel idiom: prints `line`, asks "HIT RETURN TO TRY AGAIN.
// HIT 'X' THEN RETURN TO CANCEL REQUEST."; returns on an empty reply, throws
// ReturnToMenu on any other.
void retry_or_cancel(Shell& shell, std::string_view line);

}  // namespace datautil
