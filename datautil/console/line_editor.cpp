/*
 * Applies each key to the text in chars_ and emits the bytes that bring the screen into step. Two
 * positions run side by side: cursor_ is where the next edit happens, shown_ is where the
 * terminal's cursor stands after the bytes emitted so far. An edit changes the characters first,
 * then redraws or erases what differs and ends with move_to(cursor_), so the two agree again
 * before the next key. The output must therefore reach the terminal complete and in order.
 */
#include "datautil/console/line_editor.h"

#include <charconv>
#include <cstring>

namespace datautil {
namespace {

constexpr char kBeep = '\a';

void csi(std::string& out, int count, char final) {
  out += "\x1b[";
  // A missing count means 1 to the terminal.
  if (count != 1) {
    char digits[12];
    auto r = std::to_chars(digits, digits + sizeof digits, count);
    out.append(digits, r.ptr);
  }
  out += final;
}

}  // namespace

LineEditor::Outcome LineEditor::feed(Key key, std::string& out) {
  switch (key.kind) {
    case EditKey::kChar: type(key.ch, out); break;
    case EditKey::kTab: tab(out); break;
    case EditKey::kEnter:
      insert_ = false;
      move_to(length_, out);
      return Outcome::kDone;
    case EditKey::kBreak:
      move_to(length_, out);
      return Outcome::kBreak;
    case EditKey::kBackspace:
      if (cursor_ > 0) {
        --cursor_;
        remove_at(cursor_, out);
      }
      break;
    case EditKey::kDelete:
      if (cursor_ < length_) remove_at(cursor_, out);
      break;
    case EditKey::kInsert: insert_ = !insert_; break;
    case EditKey::kLeft:
      insert_ = false;
      if (cursor_ > 0) move_to(--cursor_, out);
      break;
    case EditKey::kRight:
      insert_ = false;
      if (cursor_ < length_) move_to(++cursor_, out);
      break;
    case EditKey::kEnd:
      insert_ = false;
      cursor_ = length_;
      move_to(cursor_, out);
      break;
    case EditKey::kEraseToEnd:
      insert_ = false;
      truncate(cursor_, out);
      break;
    case EditKey::kEraseLine:
      insert_ = false;
      cursor_ = 0;
      truncate(0, out);
      break;
    case EditKey::kRefused: out += kBeep; break;
    case EditKey::kIgnored: break;
  }
  return Outcome::kEditing;
}

void LineEditor::type(char c, std::string& out) {
  if (insert_ || cursor_ == length_) {
    // Checked only when the line would grow: overwriting still works at 255 characters.
    if (length_ == kMaxLength) {
      out += kBeep;
      return;
    }
    std::memmove(chars_ + cursor_ + 1, chars_ + cursor_, static_cast<std::size_t>(length_ - cursor_));
    ++length_;
  }
  chars_[cursor_] = c;
  // Overwriting changes one character; inserting moves the rest along.
  show(cursor_, insert_ ? length_ : cursor_ + 1, out);
  move_to(++cursor_, out);
}

void LineEditor::tab(std::string& out) {
  // With start_ 15 and cursor_ 1 the column is 16, already a stop, so 8 - 0 = 8 blanks go in, up
  // to column 24.
  int blanks = kTabStop - (start_ + cursor_) % kTabStop;
  int room = kMaxLength - length_;
  if (blanks > room) {
    blanks = room;
    out += kBeep;
  }
  if (blanks == 0) return;
  std::memmove(chars_ + cursor_ + blanks, chars_ + cursor_, static_cast<std::size_t>(length_ - cursor_));
  std::memset(chars_ + cursor_, ' ', static_cast<std::size_t>(blanks));
  length_ += blanks;
  show(cursor_, length_, out);
  cursor_ += blanks;
  move_to(cursor_, out);
}

void LineEditor::remove_at(int index, std::string& out) {
  int old_length = length_;
  std::memmove(chars_ + index, chars_ + index + 1, static_cast<std::size_t>(length_ - index - 1));
  --length_;
  // When "abcd" loses its 'b', this rewrites "cd" from index 1 and leaves the old 'd' at index 3
  // for erase_after().
  show(index, length_, out);
  erase_after(old_length, out);
  move_to(cursor_, out);
}

void LineEditor::truncate(int new_length, std::string& out) {
  int old_length = length_;
  length_ = new_length;
  move_to(new_length, out);
  erase_after(old_length, out);
  move_to(cursor_, out);
}

void LineEditor::move_to(int index, std::string& out) {
  int from = start_ + shown_;
  int to = start_ + index;
  // With start_ 70, going from index 15 to 5 is position 85 to 75: one row up and, from column 5
  // to 75, 70 columns right.
  int rows = to / kWidth - from / kWidth;
  int columns = to % kWidth - from % kWidth;
  if (rows < 0) csi(out, -rows, 'A');
  if (rows > 0) csi(out, rows, 'B');
  if (columns == -1) {
    out += '\b';
  } else if (columns < 0) {
    csi(out, -columns, 'D');
  } else if (columns > 0) {
    csi(out, columns, 'C');
  }
  shown_ = index;
}

void LineEditor::show(int from, int to, std::string& out) {
  move_to(from, out);
  for (int i = from; i < to; ++i) {
    out += chars_[i];
    // The break after column 80 puts the cursor at column 0 of the next row, the position
    // move_to() computes for shown_.
    if ((start_ + i + 1) % kWidth == 0) out += "\r\n";
  }
  shown_ = to;
}

void LineEditor::erase_after(int old_length, std::string& out) {
  // The terminal's cursor must stand at length_, as both callers arrange, because the erase starts
  // there.
  if (old_length <= length_) return;
  // The old characters from length_ to old_length - 1 are still on screen.
  bool same_row = (start_ + length_) / kWidth == (start_ + old_length - 1) / kWidth;
  out += same_row ? "\x1b[K" : "\x1b[J";
}

}  // namespace datautil
