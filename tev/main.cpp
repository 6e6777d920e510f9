// tev: one command on one library per run.
#include <unistd.h>

#include <csignal>

#include <string>
#include <vector>

#include "tev/command_line.h"
#include "tev/console.h"
#include "tev/host_files.h"
#include "tev/output.h"
#include "tev/run_end.h"
#include "tev/run_state.h"

int main(int argc, char** argv) {
  // A closed pipe or a file size limit is a failed write, reported and
  // cleaned up after like any other, not an end without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<tev::Stream> standard_output = tev::borrow_descriptor(STDOUT_FILENO);
  std::unique_ptr<tev::Stream> standard_error = tev::borrow_descriptor(STDERR_FILENO);
  tev::Output out(*standard_output);
  int status = 0;
  {
    tev::HostConsole console(out);
    tev::PosixFileSystem files;
    tev::RunState run(out, console, files, standard_error.get());
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
      status = tev::run_command_line(run, args);
    } catch (const tev::RunEnd& end) {
      status = end.status;
    }
  }
  (void)out.flush();
  return status;
}
