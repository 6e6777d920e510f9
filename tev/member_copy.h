// The one way a member's data leaves the library for e and p: into e's file,
// onto p's console, or to standard output for e with -O.
#pragma once

#include <string_view>

#include "tev/directory_image.h"
#include "tev/host_files.h"
#include "tev/run_state.h"

namespace tev {

// Copies the member that `slot` describes to `target` as its whole sectors.
// Fatal: "Can't read" when the member runs past the library's end (the whole
// sectors before it are written), `write_failure` when a write fails.
void copy_member_out(RunState& run, Stream& library, const Slot& slot, ByteSink& target,
                     std::string_view write_failure);

}  // namespace tev
