// Runs one command on a shell of its own: the screen writes to standard
// output, the error trap's reports to standard error, and a recoverable
// file error is left to the command to put in its own words.
#pragma once

#include "datautil/commands/command.h"
#include "datautil/files/host_paths.h"
#include "datautil/console/console.h"
#include "datautil/files/host_disk.h"

namespace datautil {

// The statuses of a command.
constexpr int kCommandDone = 0;
constexpr int kCommandFailed = 1;        // nothing put in place
constexpr int kCommandFatal = 2;         // a fatal error (and a wrong command line)
constexpr int kCommandWarned = 3;        // done, with a warning
constexpr int kCommandPipeClosed = 141;  // standard output closed, as a process ended by SIGPIPE

// Runs `command` and gives its status: kCommandDone when it did everything;
// kCommandWarned when it did, with a notice reported after its output
// ("datautil: warning: NAME: what"); kCommandFailed after a failure (one
// line "datautil: ..." on standard error; the files it was writing are
// given up), a failed write to standard output or a break (SIGINT, SIGHUP,
// SIGTERM: "datautil: interrupted"); kCommandFatal after a fatal error
// report; kCommandPipeClosed, quietly, when standard output is a pipe that
// its reader closed.
int run_command(const Command& command);

// The same on the given consoles (results, reports), disk and host paths
// (the real host's when null).
int run_command(const Command& command, Console& out, Console& err, Disk& disk, HostPaths* paths = nullptr);

}  // namespace datautil
