// The transcript device, for input that is not typed at a terminal: each
// reply is one line of input (up to LF; a CR right before the LF dropped;
// bytes past the 255th dropped), echoed as the screen shows typed text.
// LF line ends, a form feed to clear, BEL to beep.
#pragma once

#include <string>

#include "datautil/console/buffered_console.h"
#include "datautil/console/console_io.h"

namespace datautil {

class TranscriptConsole : public BufferedConsole {
 public:
  static constexpr std::size_t kMaxReply = 255;
  // Output waits for the next reply read or the end of the run (nothing
  // else of the program reads input or writes to standard error meanwhile),
  // so a long run of screen lines goes out in few writes.
  static constexpr std::size_t kOutputCapacity = 64 * 1024;

  TranscriptConsole(int in_fd, int out_fd)
      : BufferedConsole(out_fd, "\n", "\f", kOutputCapacity), in_(in_fd) {}
  ~TranscriptConsole() override { out_.flush(); }

  // A last line without its LF still counts; end of input before any byte
  // of a reply is a break.
  void read_line(int start_column, std::string& line) override;
  void restore() override { out_.flush(); }

 private:
  InputBuffer in_;
};

}  // namespace datautil
