// The terminal device: raw mode, the line editor, CR LF line ends,
// ESC [ H ESC [ 2 J to clear, BEL to beep. Works on any pair of descriptors
// of one terminal (standard input and output, or a pseudo-terminal).
//
// Text written to it shows every control byte (below the blank, and DEL) as
// "?": names and lines read from files reach the terminal as text only and
// can never act as its control sequences. One byte stays one column.
#pragma once

#include <string>

#include "datautil/console/buffered_console.h"
#include "datautil/console/console_io.h"
#include "datautil/console/editor_keys.h"
#include "datautil/console/raw_mode.h"

namespace datautil {

class TerminalConsole : public BufferedConsole {
 public:
  // A lone ESC: no further byte within this time.
  static constexpr int kEscapeWaitMs = 50;

  TerminalConsole(int in_fd, int out_fd);
  ~TerminalConsole() override;

  void write(std::string_view bytes) override;
  // Through write(), which shows control bytes as '?'.
  void write_line(std::string_view a, std::string_view b) override { Console::write_line(a, b); }
  void read_line(int start_column, std::string& line) override;
  void restore() override;

 private:
  Key next_key();
  Key escape_key();

  RawMode raw_;
  InputBuffer in_;
  std::string echo_;      // the editor's output for one key
  bool after_cr_ = false;  // the LF of a CR LF pair is no second Enter
};

}  // namespace datautil
