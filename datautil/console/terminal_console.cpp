#include "datautil/console/terminal_console.h"

#include "datautil/console/break_note.h"
#include "datautil/console/line_editor.h"

namespace datautil {

TerminalConsole::TerminalConsole(int in_fd, int out_fd)
    : BufferedConsole(out_fd, "\r\n", "\x1b[H\x1b[2J"), raw_(in_fd), in_(in_fd) {
  echo_.reserve(512);
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
  out_.flush();
  raw_.restore();
}

void TerminalConsole::write(std::string_view bytes) {
  char shown[256];
  while (!bytes.empty()) {
    std::size_t n = bytes.size() < sizeof shown ? bytes.size() : sizeof shown;
    for (std::size_t i = 0; i < n; ++i) {
      auto c = static_cast<unsigned char>(bytes[i]);
      shown[i] = c < 0x20 || c == 0x7F ? '?' : bytes[i];
    }
    out_.append({shown, n});
    bytes.remove_prefix(n);
  }
}

void TerminalConsole::read_line(int start_column, std::string& line) {
  send();
  act_on_break_note();
  LineEditor editor(start_column);
  for (;;) {
    Key key;
    try {
      key = next_key();
    } catch (const BreakKey&) {
      key = {EditKey::kBreak};
    }
    echo_.clear();
    LineEditor::Outcome outcome = editor.feed(key, echo_);
    out_.append(echo_);
    if (outcome == LineEditor::Outcome::kDone) {
      line.assign(editor.line());
      return;
    }
    if (outcome == LineEditor::Outcome::kBreak) {
      send();
      throw BreakKey{};
    }
    send();
  }
}

Key TerminalConsole::next_key() {
  for (;;) {
    int byte = in_.next();
    if (byte == InputBuffer::kEnd) throw BreakKey{};  // hang-up or end of input
    bool was_after_cr = after_cr_;
    after_cr_ = byte == '\r';
    if (byte == '\n' && was_after_cr) continue;
    if (byte == kEscape) return escape_key();
    return key_of_byte(static_cast<unsigned char>(byte));
  }
}

Key TerminalConsole::escape_key() {
  int first = in_.next(kEscapeWaitMs);
  if (first == InputBuffer::kEnd || first == InputBuffer::kTimeout) return {EditKey::kEraseLine};
  if (first == kEscape || first == kCtrlC) {
    // Esc pressed twice: the first is a lone Esc, the second starts afresh.
    // A Ctrl-C right after a lone Esc is never taken into a sequence: it is
    // the Break it always is.
    in_.unget();
    return {EditKey::kEraseLine};
  }
  char sequence[16];
  std::size_t size = 0;
  sequence[size++] = static_cast<char>(first);
  if (first == '[' || first == 'O') {
    // Parameter bytes up to the final byte (0x40 to 0x7E); 'O' takes one.
    for (;;) {
      int b = in_.next(kEscapeWaitMs);
      if (b < 0) return {EditKey::kRefused};
      if (b == kCtrlC) {
        in_.unget();  // the sequence is cut short; the Break stands
        return {EditKey::kRefused};
      }
      if (size < sizeof sequence) sequence[size++] = static_cast<char>(b);
      if (first == 'O' || (b >= 0x40 && b <= 0x7E)) break;
    }
  }
  return key_of_sequence({sequence, size});
}

}  // namespace datautil
