// The slot prompt: asks for the size of a new directory, builds it in the
// directory image and writes it at the start of a new library.
#pragma once

#include <string_view>

#include "tev/host_files.h"
#include "tev/run_state.h"

namespace tev {

// Asks "Number of slots to allocate: " on the console until the answer is
// 1 to 256, rounds it down to whole sectors of 4 slots (at least one sector),
// sets every new slot unused with a blank name (index, length and reserved
// bytes keep what the image holds), makes slot 0 the directory's own slot and
// writes the directory to `library`; a failed write is the fatal error
// `failure`. Gives false, writing nothing, when the input ends before any key
// of an answer. A Ctrl-C on an empty answer at a terminal ends the run, with
// status 1 and no message, as an interrupt would; a prompt on standard
// output that cannot be written is the fatal "write error (stdout)". The
// answer of the run's -s option is taken without a prompt.
[[nodiscard]] bool allocate_directory(RunState& run, Stream& library, std::string_view failure);

}  // namespace tev
