// Runs a built program as a whole process, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
  std::string out;   // everything the program wrote to standard output
  std::string err;   // everything it wrote to standard error
  int status = -1;   // exit status, or 128 + signal number when killed
};

// Starts `program` with `args` in folder `cwd`, feeds `input` to its standard
// input (then closes it) and waits for the end. The child has no controlling
// terminal (it runs in a session of its own). Killed after `timeout_seconds`.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& cwd, const std::string& input,
                      int timeout_seconds = 60);

// datautil in transcript mode: each reply is one line of standard input.
RunResult run_datautil(const std::string& cwd, const std::vector<std::string>& replies);

// tev with the given arguments; `input` is its standard input.
RunResult run_tev(const std::string& cwd, const std::vector<std::string>& args,
                  const std::string& input = "");

}  // namespace testsupport
