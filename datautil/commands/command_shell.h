// Runs one command on a shell of its own: the screen writes to standard
// output, the error trap's reports to standard error, and a recoverable
// file error is left to the command to put in its own words.
#pragma once

#include "datautil/commands/command.h"
#include "datautil/files/host_paths.h"
#include "datautil/console/console.h"
#include "datautil/files/host_disk.h"

namespace datautil {

// Runs `command` with `words` and gives the exit status: 0 when it did
// everything; 1 after a failure (one line "datautil: ..." on standard
// error; the files it was writing are given up) or a failed write to
// standard output or a break (SIGINT, SIGHUP, SIGTERM: "datautil:
// interrupted"); 2 after a fatal error report.
int run_command(const CommandEntry& command, const CommandWords& words);

// The same on the given consoles (results, reports), disk and host paths
// (the real host's when null).
int run_command(const CommandEntry& command, const CommandWords& words, Console& out, Console& err, Disk& disk,
                HostPaths* paths = nullptr);

}  // namespace datautil
