// The six commands; each runs on the library named on the command line and
// works on the run's directory image and file-name list.
#pragma once

#include <string>

#include "tev/run_state.h"

namespace tev {

void update_library(RunState& run, const std::string& library_name);            // u
void list_table(RunState& run, const std::string& library_name);                // t
void extract_members(RunState& run, const std::string& library_name, bool to_console);  // e, p
void delete_members(RunState& run, const std::string& library_name);            // d
void reorganize_library(RunState& run, const std::string& library_name);        // r

}  // namespace tev
