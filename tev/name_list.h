// The file-name list of the command line and the selection of slots by it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tev/run_state.h"

namespace tev {

// Takes the file names in order into the list, clears the error count, and
// ends the run on a 257th name ("Too many file names.") or on a name given
// twice (the name, then ": duplicate file name").
void build_name_list(RunState& run, std::span<const std::string> file_names);

// True for every name when the list is empty; otherwise true when the display
// name equals a listed name (case counts), whose found mark is then set.
[[nodiscard]] bool is_selected(RunState& run, std::string_view display);

// "<name>: not in library." for each name not found, each counted as an error.
void report_not_found(RunState& run);

}  // namespace tev
