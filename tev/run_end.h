// The three early ends of a run. Each prints its text on standard output and
// throws RunEnd, which only the program's entry point catches; the run then
// ends with the status it carries. Nothing is cleaned up on the way.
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

}  // namespace tev
