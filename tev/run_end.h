// The early ends of a run. Each prints its text on standard output and
// throws RunEnd, which only the program's entry point catches; the run then
// ends with the status it carries. On the way, files are closed and a file
// the run created but did not finish is removed (see created_file.h).
#pragma once

#include <string_view>

#include "tev/run_state.h"

namespace tev {

struct RunEnd {
  int status;
};

// The usage text, status 1.
[[noreturn]] void usage(RunState& run);
// "TEV: " and the message, status 1.
[[noreturn]] void fatal(RunState& run, std::string_view message);
// "<name>: File open error", status 1.
[[noreturn]] void open_error(RunState& run, std::string_view name);
// No message, status 1: the user gave the run up at the slot prompt.
[[noreturn]] void interrupted(RunState& run);

}  // namespace tev
