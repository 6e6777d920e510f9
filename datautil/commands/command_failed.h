// How a one-line command fails: one line on standard error that says what
// went wrong in plain words with the name it concerns, and status 1.
#pragma once

#include <string>
#include <string_view>

#include "datautil/files/error_codes.h"

namespace datautil {

// Thrown where a dialogue would show a notice, a retry prompt or an error
// line; `message` follows "datautil: " ("A:CNTY81: data file not found").
struct CommandFailed {
  std::string message;
};

// Thrown where a command's data on standard output meets a pipe that its
// reader closed: the command ends quietly (status 141).
struct OutputPipeClosed {};

// Throws CommandFailed with "`name`: `what`".
[[noreturn]] void fail(std::string_view name, std::string_view what);

// The plain words for a file error code ("file not found", "disk is
// write-protected").
std::string plain_error(ErrorCode code);

// "what: reason": the host's words for `host_error` (an errno) when it is
// not 0, else the plain words for `code`.
std::string with_reason(std::string_view what, ErrorCode code, int host_error = 0);

}  // namespace datautil
