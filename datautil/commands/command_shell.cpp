#include "datautil/commands/command_shell.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "datautil/commands/command_console.h"
#include "datautil/commands/command_failed.h"
#include "datautil/commands/shown_name.h"
#include "datautil/console/break_note.h"
#include "datautil/files/control.h"
#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/text_files.h"

namespace datautil {

namespace {

void report(Console& err, const std::string& message) {
  err.write("datautil: " + shown_name(message));
  err.line_end();
}

}  // namespace

int run_command(const Command& command) {
  // SIGINT, SIGHUP and SIGTERM are breaks, and a closed output pipe or a
  // file size limit is a failed write, as in the menu.
  install_break_note();
  CommandConsole out(STDOUT_FILENO, true);
  CommandConsole err(STDERR_FILENO, false);
  std::unique_ptr<Disk> disk = make_host_disk();
  return run_command(command, out, err, *disk);
}

int run_command(const Command& command, Console& out, Console& err, Disk& disk, HostPaths* paths) {
  std::unique_ptr<HostPaths> host_paths = paths == nullptr ? make_host_paths() : nullptr;
  Screen screen(out);
  Screen reports(err);
  ErrorTrap trap(reports);
  trap.keep_recoverable_quiet();
  trap.note_memory_failures();
  TextFiles files(disk, trap);
  files.hold_placing();
  Shell shell{screen, trap, files, RunMode::kCommand, {}, paths != nullptr ? paths : host_paths.get()};

  int status = kCommandDone;
  try {
    try {
      command.run(shell);
      files.close_all();
      // A break that came after the last file operation still ends the
      // command as a break.
      act_on_break_note();
      // Its count line reaches standard output before any output takes its
      // name, so that a failed write of it leaves them all unplaced; from
      // the first rename on, a break changes nothing.
      out.flush();
      if (out.output_failed()) throw OutputFailed{};
      try {
        files.place_held();
      } catch (const ReturnToMenu&) {
        fail(files.placing(), plain_error(trap.last_error));
      }
      take_break_note();
      // What the request noted and went on with, each once, after its output.
      const std::vector<std::string>& notices = shell.notices;
      const std::string name = command.warned_name();
      for (std::size_t k = 0; k < notices.size(); ++k)
        if (std::find(notices.begin(), notices.begin() + static_cast<std::ptrdiff_t>(k), notices[k]) ==
            notices.begin() + static_cast<std::ptrdiff_t>(k)) {
          report(err, "warning: " + (name.empty() ? notices[k] : name + ": " + notices[k]));
          status = kCommandWarned;
        }
    } catch (const std::bad_alloc&) {
      trap.out_of_memory();
    }
  } catch (const CommandFailed& failed) {
    out.flush();
    if (!out.output_closed()) report(err, failed.message);
    status = kCommandFailed;
  } catch (const ReturnToMenu&) {
    // A file the request had open failed with a recoverable code.
    out.flush();
    const std::string name = command.warned_name();
    report(err, (name.empty() ? std::string() : name + ": ") + plain_error(trap.last_error));
    status = kCommandFailed;
  } catch (const BreakKey&) {
    // A signal that breaks a request off: what it was writing is dropped.
    out.flush();
    report(err, "interrupted");
    status = kCommandFailed;
  } catch (const OutputFailed&) {
    // Standard output failed: what the command was writing is dropped.
    status = kCommandFailed;
  } catch (const OutputPipeClosed&) {
    status = kCommandPipeClosed;
  } catch (const EndProgram& end) {
    status = end.status;
  }
  files.close_all_quietly();
  out.flush();
  if (out.output_closed() || status == kCommandPipeClosed) {
    status = kCommandPipeClosed;
  } else if (out.output_failed()) {
    report(err, "write error on standard output");
    if (status == kCommandDone || status == kCommandWarned) status = kCommandFailed;
  }
  err.flush();
  return status;
}

}  // namespace datautil
