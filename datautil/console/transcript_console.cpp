/*
 * Sends pending output, reads one reply byte by byte, and appends the reply to the output as its
 * echo.
 */
#include "datautil/console/transcript_console.h"

#include "datautil/console/break_note.h"

namespace datautil {

void TranscriptConsole::read_line(int, std::string& line) {
  send();
  act_on_break_note();
  line.clear();
  bool any = false;
  // True only while the last stored byte is a CR, so a CR past the limit pops nothing.
  bool kept_cr_last = false;
  for (;;) {
    int byte = in_.next();
    if (byte == InputBuffer::kEnd) {
      if (!any) throw BreakKey{};
      break;
    }
    if (byte == '\n') {
      if (kept_cr_last) line.pop_back();
      break;
    }
    any = true;
    kept_cr_last = false;
    if (line.size() < kMaxReply) {
      line.push_back(static_cast<char>(byte));
      kept_cr_last = byte == '\r';
    }
  }
  out_.append(line);
}

}  // namespace datautil
