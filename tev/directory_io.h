// Loading and storing the directory of a library. Both position the file
// themselves; callers seek before their next transfer. Failures are fatal.
#pragma once

#include <string_view>

#include "tev/host_files.h"
#include "tev/run_state.h"

namespace tev {

// Loads slots 0 to slot count - 1 from the start of `library` and sets the
// slot count from slot 0's length. Slots beyond keep what they held.
void read_directory(RunState& run, Stream& library);

inline constexpr std::string_view kCantWriteDirectory = "Can't write directory - library may be botched";
// A new library that is not yet in the old one's place.
inline constexpr std::string_view kCantWriteNewDirectory = "Can't write new directory - library unchanged";

// Stores slots 0 to slot count - 1 at the start of `library`; a failure is
// the fatal error `failure`.
void write_directory(RunState& run, Stream& library, std::string_view failure = kCantWriteDirectory);

// write_directory, then the library flushed to the disk, so that the
// command's change is durable when it reports success.
void write_directory_durably(RunState& run, Stream& library);

}  // namespace tev
