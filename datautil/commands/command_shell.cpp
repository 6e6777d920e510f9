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
#include "datautil/console/break_note.h"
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
  std::vector<std::string> notices;
  Shell shell{screen, trap, files, &notices};

  int status = 0;
  try {
    try {
      command.run(shell, words);
      files.close_all();
      // What the request noted and went on with, each once, after its output.
      out.flush();
      for (std::size_t k = 0; k < notices.size(); ++k)
        if (std::find(notices.begin(), notices.begin() + static_cast<std::ptrdiff_t>(k), notices[k]) ==
            notices.begin() + static_cast<std::ptrdiff_t>(k)) {
          report(words.names[0] + ": " + notices[k]);
          status = 1;
        }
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
