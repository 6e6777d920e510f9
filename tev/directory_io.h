// Loading and storing the directory of a library. Both position the file
// themselves; callers seek before their next transfer. Failures are fatal.
#pragma once

#include "tev/host_files.h"
#include "tev/run_state.h"

namespace tev {

// Loads slots 0 to slot count - 1 from the start of `library` and sets the
// slot count from slot 0's length. Slots beyond keep what they held.
void read_directory(RunState& run, Stream& library);

// Stores slots 0 to slot count - 1 at the start of `library`.
void write_directory(RunState& run, Stream& library);

// write_directory, then the library flushed to the disk, so that the
// command's change is durable when it reports success.
void write_directory_durably(RunState& run, Stream& library);

}  // namespace tev
