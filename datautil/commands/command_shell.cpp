#include "datautil/commands/command_shell.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "datautil/commands/command_console.h"
#include "datautil/commands/command_failed.h"
#include "datautil/console/break_note.h"
#include "datautil/files/control.h"
#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/text_files.h"

namespace datautil {

namespace {

void report(const std::string& message) {
  const std::string line = "datautil: " + message + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace

int run_command(const CommandEntry& command, const CommandWords& words) {
  // A closed output pipe or a file size limit is a failed write, as in the
  // menu.
  ignore_write_signals();

  CommandConsole out(STDOUT_FILENO);
  CommandConsole err(STDERR_FILENO);
  Screen screen(out);
  Screen reports(err);
  ErrorTrap trap(reports);
  trap.keep_recoverable_quiet();
  trap.note_memory_failures();
  std::unique_ptr<Disk> disk = make_host_disk();
  TextFiles files(*disk, trap);
  Shell shell{screen, trap, files};

  int status = 0;
  try {
    try {
      command.run(shell, words);
      files.close_all();
    } catch (const std::bad_alloc&) {
      trap.out_of_memory();
    }
  } catch (const CommandFailed& failed) {
    out.flush();
    report(failed.message);
    status = 1;
  } catch (const ReturnToMenu&) {
    // A file the request was writing failed with a recoverable code.
    out.flush();
    report(std::string(command.name) + ": " + plain_error(trap.last_error));
    status = 1;
  } catch (const EndProgram& end) {
    status = end.status;
  }
  files.close_all_quietly();
  out.flush();
  err.flush();
  if (out.output_failed()) {
    std::fputs("datautil: write error on standard output\n", stderr);
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace datautil
