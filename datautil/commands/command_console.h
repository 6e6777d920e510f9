// The console of a one-line command: output only, to standard output or
// standard error, LF line ends. A command never clears, beeps or reads a
// reply; asking it for one is a slip of the program. On standard output a
// failed write ends the command at once (OutputFailed), so that a listing
// into a closed pipe stops there.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "datautil/console/buffered_console.h"

namespace datautil {

class CommandConsole : public BufferedConsole {
 public:
  CommandConsole(int out_fd, bool stop_on_failure)
      : BufferedConsole(out_fd, "\n", ""), stop_on_failure_(stop_on_failure) {}
  ~CommandConsole() override { out_.flush(); }

  void write(std::string_view bytes) override {
    BufferedConsole::write(bytes);
    check();
  }
  void line_end() override {
    BufferedConsole::line_end();
    check();
  }
  void write_line(std::string_view a, std::string_view b) override {
    BufferedConsole::write_line(a, b);
    check();
  }

  void clear_screen() override {}
  void beep() override {}
  void read_line(int, std::string&) override {
    std::fputs("datautil: a command asked for a reply\n", stderr);
    std::abort();
  }
  void restore() override { out_.flush(); }

 private:
  void check() const {
    if (stop_on_failure_ && out_.failed()) throw OutputFailed{};
  }

  bool stop_on_failure_;
};

}  // namespace datautil
