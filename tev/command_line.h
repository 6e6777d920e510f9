// The start of a run: the arguments checked, the file-name list built and the
// command chosen by its letter.
#pragma once

#include <span>
#include <string>

#include "tev/run_state.h"

namespace tev {

// Runs `tev [options] command library [file ...]`; `args` are the words
// after the program name. The options before the command (-C dir, -O,
// -s slots, -x) go into the run's options; a wrong one is the usage text. When the command (or the text for a lone --help or
// --version) has run to its end, gives the exit status: 1 when it reported
// any error (the error count is above 0), else 0. Usage, fatal errors and
// open errors throw RunEnd; so does a failed write of the messages to
// standard output ("write error (stdout)").
[[nodiscard]] int run_command_line(RunState& run, std::span<const std::string> args);

}  // namespace tev
