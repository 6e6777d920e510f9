// The shell: what every request works with. The program state of the shell
// (error flag, reply, yes/no answer, last error number) and its screen and
// files live here for the whole run.
#pragma once

#include <string>

#include "datautil/shell/error_trap.h"
#include "datautil/shell/screen.h"
#include "datautil/shell/text_files.h"

namespace datautil {

struct Shell {
  Screen& screen;
  ErrorTrap& trap;
  TextFiles& files;
  std::string reply;          // the last field prompt's reply
  std::string yes_no_answer;  // the last line prompt's answer

  int& error_flag() { return trap.error_flag; }
};

}  // namespace datautil
