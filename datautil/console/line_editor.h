// The line editor: the state of one reply being typed and what each key
// does to it and to the screen. Pure: the terminal device feeds it keys and
// writes out the bytes it produces.
//
// The screen is 80 columns; typing starts at `start_column`, and a line
// longer than the rest of the row continues at the start of the next row
// (the editor writes CR LF after column 80 itself, so that the picture is
// the same whatever the terminal's width). The editor redraws with BS,
// ESC [ n D / C (left, right), ESC [ n A / B (up, down across rows),
// ESC [ K (erase to the end of the row) and ESC [ J (erase below).
#pragma once

#include <string>
#include <string_view>

#include "datautil/console/editor_keys.h"

namespace datautil {

class LineEditor {
 public:
  static constexpr int kMaxLength = 255;
  static constexpr int kWidth = 80;
  static constexpr int kTabStop = 8;

  enum class Outcome { kEditing, kDone, kBreak };

  explicit LineEditor(int start_column) : start_(start_column % kWidth) {}

  // Applies `key`; appends the bytes that show its effect to `out` (BEL for
  // a beep). kDone after Enter and kBreak after Ctrl-C, both with the cursor
  // moved to the end of the line.
  Outcome feed(Key key, std::string& out);

  std::string_view line() const { return {chars_, static_cast<std::size_t>(length_)}; }
  int cursor() const { return cursor_; }

 private:
  void type(char c, std::string& out);
  void tab(std::string& out);
  void remove_at(int index, std::string& out);
  void truncate(int new_length, std::string& out);
  // Screen output helpers, `shown_` being the position of the terminal cursor.
  void move_to(int index, std::string& out);
  void show(int from, int to, std::string& out);  // writes chars [from, to), cursor after them
  void erase_after(int old_length, std::string& out);

  int start_;
  char chars_[kMaxLength];
  int length_ = 0;
  int cursor_ = 0;
  int shown_ = 0;
  bool insert_ = false;
};

}  // namespace datautil
