// The start of a run: the arguments checked, the file-name list built and the
// command chosen by its letter.
#pragma once

#include <span>
#include <string>

#include "tev/run_state.h"

namespace tev {

// Runs `tev command library [file ...]`; `args` are the words after the
// program name. Returns when the command has run to its end (status 0), or
// after the help or version text for a lone --help or --version; usage,
// fatal errors and open errors throw RunEnd.
void run_command_line(RunState& run, std::span<const std::string> args);

}  // namespace tev
