// The console device: raw output, clear screen, beep and reading one reply.
//
// Two devices exist (chosen once at start, see host_console.h): the terminal
// (raw mode, line editor, CR LF line ends, ESC [ H ESC [ 2 J to clear) and the
// transcript (replies are lines of standard input, echoed after their prompt;
// LF line ends; a form feed to clear). The device knows nothing of columns:
// the screen (screen.h) keeps the cursor column.
#pragma once

#include <string>
#include <string_view>

namespace datautil {

// Thrown by read_line when the user breaks (Ctrl-C, a SIGINT noted since the
// last read, end of input, a hang-up), and by the next file operation after
// a noted break. The break report follows in main.
struct BreakKey {};

// Thrown by read_line when a write to standard output has failed (a full
// device, a closed pipe): the run ends as at a break, without its report.
struct OutputFailed {};

class Console {
 public:
  virtual ~Console() = default;

  virtual void write(std::string_view bytes) = 0;
  virtual void line_end() = 0;
  // write(a), write(b) and line_end().
  virtual void write_line(std::string_view a, std::string_view b) {
    write(a);
    write(b);
    line_end();
  }
  virtual void clear_screen() = 0;
  virtual void beep() = 0;
  // Sends everything written so far to the host.
  virtual void flush() = 0;
  // True once a write to the host has failed.
  virtual bool output_failed() const { return false; }
  // True once a write to the host has failed because the output is a pipe
  // whose reader closed it (EPIPE).
  virtual bool output_closed() const { return false; }

  // Reads one reply of at most 255 characters into `line`, echoing it as
  // typed. `start_column` is the screen column where typing starts (for tab
  // stops and the 80-column wrap). Writes no line end. Throws BreakKey, or
  // OutputFailed once output has been lost.
  virtual void read_line(int start_column, std::string& line) = 0;

  // Puts the terminal back as it was found (idempotent; the destructor does
  // it too).
  virtual void restore() = 0;
};

}  // namespace datautil
