// The console of a one-line command: output only, to standard output or
// standard error, LF line ends. A command never clears, beeps or reads a
// reply; asking it for one is a slip of the program.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "datautil/console/buffered_console.h"

namespace datautil {

class CommandConsole : public BufferedConsole {
 public:
  explicit CommandConsole(int out_fd) : BufferedConsole(out_fd, "\n", "") {}
  ~CommandConsole() override { out_.flush(); }

  void clear_screen() override {}
  void beep() override {}
  void read_line(int, std::string&) override {
    std::fputs("datautil: a command asked for a reply\n", stderr);
    std::abort();
  }
  void restore() override { out_.flush(); }
};

}  // namespace datautil
