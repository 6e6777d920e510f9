// Runs a built program as a whole process, for end-to-end tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct RunResult {
  std::string out;   // everything the program wrote to standard output
  std::string err;   // everything it wrote to standard error
  int status = -1;   // exit status, or 128 + signal number when killed
};

// How a process is started beyond its program, arguments and folder.
struct StartOptions {
  int stdout_fd = -1;                 // its standard output; a pipe read into `out` when -1
  unsigned long address_space = 0;    // a limit on its address space in bytes; none when 0
  unsigned long file_size = 0;        // a limit on the size of the files it writes; none when 0
  // Standard input and output on a pseudo-terminal of 80 by 24 (its
  // controlling terminal) instead of pipes; what is typed goes to it.
  bool terminal = false;
};

// A program running in folder `cwd` in a session of its own (no controlling
// terminal unless asked for), with pipes for its standard input and error
// output, signals at their default actions. What it writes is gathered into `out` and `err`
// while the test types, waits or finishes. Killed when destroyed running.
class Process {
 public:
  Process(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
          StartOptions options = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Queues `bytes` for its standard input; they are written as it reads.
  void type(std::string_view bytes);
  // Each reply and a line end.
  void type(const std::vector<std::string>& replies);
  // Closes its standard input once everything queued is written.
  void end_input();
  // Reads its output until `out` holds `text`; false after `timeout_seconds`.
  bool wait_for(const std::string& text, int timeout_seconds = 20);
  void signal(int sig);
  // Closes the reading end of its standard output (a closed pipe).
  void close_output();
  // Ends the input, reads both outputs to their end and waits for the end:
  // the exit status, 128 + the signal, or -2 when killed after
  // `timeout_seconds`.
  int finish(int timeout_seconds = 60);

  std::string out;
  std::string err;

 private:
  // Writes what is queued and reads what has come, for up to `timeout_ms`;
  // false when nothing is left to wait for.
  bool pump(int timeout_ms);

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string input_;
  std::size_t written_ = 0;
  bool close_input_ = false;
};

// Starts `program` with `args` in folder `cwd`, feeds `input` to its standard
// input (then closes it) and waits for the end. Killed after `timeout_seconds`.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& cwd, const std::string& input,
                      int timeout_seconds = 60);

// datautil in transcript mode: each reply is one line of standard input.
RunResult run_datautil(const std::string& cwd, const std::vector<std::string>& replies);

// tev with the given arguments; `input` is its standard input.
RunResult run_tev(const std::string& cwd, const std::vector<std::string>& args,
                  const std::string& input = "");

}  // namespace testsupport
