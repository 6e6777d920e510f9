// datautil: the interactive utility for data sets, and its one-line
// commands.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "datautil/commands/command_line.h"
#include "datautil/commands/command_shell.h"
#include "datautil/console/host_console.h"
#include "datautil/files/control.h"
#include "datautil/files/host_disk.h"
#include "datautil/request_table.h"
#include "datautil/shell/drive_folders_note.h"
#include "datautil/shell/master_menu.h"
#include "datautil/shell/wired_shell.h"

namespace {

// The menu; `no_drives` puts the note on its first screen.
int run_menu(bool no_drives) {
  using namespace datautil;
  std::unique_ptr<Console> console = make_console();
  std::unique_ptr<Disk> disk = make_host_disk();
  WiredShell wired(*console, *disk);
  Shell& shell = wired.shell;
  shell.trap.note_memory_failures();

  RequestState state;
  const RequestTable requests = request_table(shell, state);

  int status = 0;
  try {
    try {
      run_master_menu(shell, requests, no_drives ? kNoDriveFoldersScreenNote : std::string_view());
    } catch (const std::bad_alloc&) {
      shell.trap.out_of_memory();
    }
  } catch (const BreakKey&) {
    shell.screen.end_line();
    shell.screen.line("*Break*");
    status = 1;
  } catch (const OutputFailed&) {
    status = 1;
  } catch (const EndProgram& end) {
    status = end.status;
  }
  shell.files.close_all_quietly();
  console->flush();
  console->restore();
  if (console->output_failed()) {
    std::fputs("datautil: write error on standard output\n", stderr);
    if (status == 0) status = 1;
  }
  return status;
}

int run(int argc, char** argv) {
  using namespace datautil;
  const CommandLine line = read_command_line(argc, argv);
  if (line.status) return *line.status;
  if (const std::optional<int> status = enter_directory(line)) return *status;
  // A command writes to standard error only what went wrong.
  if (line.command != nullptr) return run_command(*line.command);
  const bool no_drives = no_drive_folders();
  if (no_drives) std::fputs(no_drive_folders_line(installed_samples()).c_str(), stderr);
  return run_menu(no_drives);
}

constexpr char kOutOfMemory[] = "datautil: out of memory\n";

// Before main a failed allocation (a static table of the command-line
// parser) has no one to catch it, and may find no memory even to throw:
// the report goes out at once, by calls that need none.
void out_of_memory_before_main() {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kOutOfMemory, sizeof kOutOfMemory - 1);
  ::_exit(2);
}

struct MemoryReportBeforeMain {
  MemoryReportBeforeMain() { std::set_new_handler(out_of_memory_before_main); }
};
// Set up before every other static object of the program.
[[gnu::init_priority(101)]] const MemoryReportBeforeMain memory_report_before_main;

}  // namespace

int main(int argc, char** argv) {
  // From here a failed allocation throws; until the error trap notes it
  // (the command line, the consoles, the file buffers) it unwinds to here,
  // restoring the terminal and closing files on the way.
  std::set_new_handler(nullptr);
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs(kOutOfMemory, stderr);
    return 2;
  }
}
