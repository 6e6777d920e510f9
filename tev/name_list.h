// The file-name list of the command line and the selection of slots by it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tev/run_state.h"

namespace tev {

// Takes the file names in order into the list, with their slot forms, clears
// the error count, and ends the run on a 257th name ("Too many file names.")
// or on a name given twice as typed (the name, then ": duplicate file name").
void build_name_list(RunState& run, std::span<const std::string> file_names);

// True for every slot when the list is empty; otherwise true when the slot's
// stored name is a listed name's slot form, or matches a listed pattern
// (unless `patterns` is false), case aside. Every listed name that selects it
// gets its found mark.
[[nodiscard]] bool is_selected(RunState& run, const Slot& slot, bool patterns = true);

// "<display name>: more than one member of this name, the first is taken",
// counted as an error: for each later active slot of a stored name.
void report_namesake(RunState& run, const Slot& slot);

// "<name>: not in library." for each name not found, each counted as an error.
void report_not_found(RunState& run);

}  // namespace tev
