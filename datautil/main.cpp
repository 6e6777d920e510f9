// datautil: the interactive utility for data sets, and its one-line
// commands.
#include <cstdio>
#include <new>

#include "datautil/request_table.h"
#include "datautil/commands/command_line.h"
#include "datautil/commands/command_shell.h"
#include "datautil/console/console.h"
#include "datautil/files/control.h"
#include "datautil/files/error_codes.h"
#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/shell/master_menu.h"
#include "datautil/console/screen.h"
#include "datautil/shell/shell.h"
#include "datautil/files/text_files.h"

namespace {

void note_missing_drive_folders() {
  if (datautil::no_drive_folders())
    std::fputs("datautil: no drive folders here; drive A: is the folder A of the folder datautil starts in\n",
               stderr);
}

int run_menu() {
  using namespace datautil;
  std::unique_ptr<Console> console = make_console();
  Screen screen(*console);
  ErrorTrap trap(screen);
  trap.note_memory_failures();
  std::unique_ptr<Disk> disk = make_host_disk();
  TextFiles files(*disk, trap);
  Shell shell{screen, trap, files};

  RequestState state;
  const RequestTable requests = request_table(shell, state);

  int status = 0;
  try {
    try {
      run_master_menu(shell, requests);
    } catch (const std::bad_alloc&) {
      trap.out_of_memory();
    }
  } catch (const BreakKey&) {
    screen.end_line();
    screen.line("*Break*");
    status = 1;
  } catch (const OutputFailed&) {
    status = 1;
  } catch (const EndProgram& end) {
    status = end.status;
  }
  files.close_all_quietly();
  console->flush();
  console->restore();
  if (console->output_failed()) {
    std::fputs("datautil: write error on standard output\n", stderr);
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace datautil;
  const CommandLine line = read_command_line(argc, argv);
  if (line.status) return *line.status;
  note_missing_drive_folders();
  if (line.command != nullptr) return run_command(*line.command, line.words);
  return run_menu();
}
