/*
 * Runs the editor against a small simulated terminal and compares the two. keys() turns a script
 * into keys, check() feeds them one at a time, and TinyTerminal carries out the bytes that come
 * back; after each key the simulated cursor, the visible text and the blank space behind it must
 * match the editor's state. Two widths are tried because the editor breaks rows at column 80
 * itself. The last test looks at the emitted bytes directly.
 */
#include "datautil/console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace datautil {
namespace {

// A small terminal of `width` columns that runs the editor's output: enough
// to see that what is on screen is the line being typed.
class TinyTerminal {
 public:
  explicit TinyTerminal(int width, int start_column) : width_(width), col_(start_column) {}

  void run(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      char c = bytes[i];
      if (c == '\x1b') {
        std::size_t j = i + 2;  // past ESC [
        int n = 0;
        bool any = false;
        while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
          n = n * 10 + (bytes[j++] - '0');
          any = true;
        }
        // An omitted count stands for 1, the form the editor uses for single steps.
        if (!any) n = 1;
        csi(bytes[j], n);
        i = j;
      } else if (c == '\a') {
        ++beeps;
      } else if (c == '\r') {
        col_ = 0;
      } else if (c == '\n') {
        ++row_;
      } else if (c == '\b') {
        // Stops at column 0: a backspace does not climb to the row above.
        col_ = clamped() > 0 ? clamped() - 1 : 0;
      } else {
        if (col_ == width_) {  // pending wrap
          col_ = 0;
          ++row_;
        }
        cell(row_, col_) = c;
        ++col_;
      }
    }
  }

  // Screen text from the start column on, row after row, 80 columns each.
  std::string picture(int start_column, std::size_t length) const {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      // Counted in 80-column rows whatever width_ is: start 70 and i 15 give 85, row 1, column 5.
      std::size_t pos = static_cast<std::size_t>(start_column) + i;
      text += cell_at(static_cast<int>(pos / 80), static_cast<int>(pos % 80));
    }
    return text;
  }
  // Linear position (80-column rows) of the cursor.
  int cursor_position() const { return row_ * 80 + clamped(); }
  bool blank_from(int position) const {
    // Five rows are enough: 255 characters from column 79 end at position 333, below 400.
    for (int p = position; p < 5 * 80; ++p)
      if (cell_at(p / 80, p % 80) != ' ') return false;
    return true;
  }

  int beeps = 0;

 private:
  // Column width_ is the pending-wrap state, in which the cursor still shows on the last column.
  int clamped() const { return col_ < width_ ? col_ : width_ - 1; }
  void csi(char final, int n) {
    switch (final) {
      case 'A': row_ = row_ >= n ? row_ - n : 0; break;
      case 'B': row_ += n; break;
      case 'C': col_ = clamped() + n < width_ ? clamped() + n : width_ - 1; break;
      case 'D': col_ = clamped() >= n ? clamped() - n : 0; break;
      case 'K':
        for (int c = clamped(); c < width_; ++c) cell(row_, c) = ' ';
        break;
      case 'J':
        for (int c = clamped(); c < width_; ++c) cell(row_, c) = ' ';
        for (std::size_t r = static_cast<std::size_t>(row_) + 1; r < rows_.size(); ++r)
          rows_[r].assign(static_cast<std::size_t>(width_), ' ');
        break;
      default: ADD_FAILURE() << "unexpected sequence " << final;
    }
  }
  // Creates blank rows down to r on first use, while cell_at() reads a row that does not exist as
  // blanks and adds nothing.
  char& cell(int r, int c) {
    while (rows_.size() <= static_cast<std::size_t>(r)) rows_.emplace_back(width_, ' ');
    return rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
  char cell_at(int r, int c) const {
    if (static_cast<std::size_t>(r) >= rows_.size()) return ' ';
    return rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }

  int width_;
  int row_ = 0;
  int col_;
  std::vector<std::string> rows_;
};

// Keys written as a string: printable characters type themselves; the
// letters below after '~' name a key ("~<" left, "~>" right, ...).
std::vector<Key> keys(std::string_view script) {
  std::vector<Key> out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '~') {
      out.push_back({EditKey::kChar, script[i]});
      continue;
    }
    // The letter after '~' is consumed here, so a script must not end in a single '~'.
    switch (script[++i]) {
      case '<': out.push_back({EditKey::kLeft}); break;
      case '>': out.push_back({EditKey::kRight}); break;
      case 'i': out.push_back({EditKey::kInsert}); break;
      case 'b': out.push_back({EditKey::kBackspace}); break;
      case 'd': out.push_back({EditKey::kDelete}); break;
      case 'e': out.push_back({EditKey::kEnd}); break;
      case 'k': out.push_back({EditKey::kEraseToEnd}); break;
      case 'x': out.push_back({EditKey::kEraseLine}); break;
      case 't': out.push_back({EditKey::kTab}); break;
      case 'r': out.push_back({EditKey::kRefused}); break;
      case '~': out.push_back({EditKey::kChar, '~'}); break;
      default: ADD_FAILURE() << "bad script " << script;
    }
  }
  return out;
}

struct EditCase {
  int start;
  std::string script;
  std::string line;
  int beeps;
};

// Types the script and Enter on terminals of 80 and 132 columns; the line,
// the screen picture and the beeps must agree.
void check(const EditCase& c) {
  for (int width : {80, 132}) {
    LineEditor editor(c.start);
    TinyTerminal terminal(width, c.start);
    std::string out;
    for (Key k : keys(c.script)) {
      out.clear();
      // Scripts hold no Enter or Ctrl-C, so each key must leave the editor editing. An ASSERT
      // failure returns from check() alone, and the next case still runs.
      ASSERT_EQ(editor.feed(k, out), LineEditor::Outcome::kEditing);
      terminal.run(out);
      ASSERT_EQ(terminal.cursor_position(), c.start + editor.cursor()) << c.script;
      ASSERT_EQ(terminal.picture(c.start, editor.line().size()), editor.line()) << c.script;
      // Catches leftovers of a longer earlier line, which the text comparison, limited to the
      // current length, would miss.
      ASSERT_TRUE(terminal.blank_from(c.start + static_cast<int>(editor.line().size())))
          << c.script << " width " << width;
    }
    out.clear();
    EXPECT_EQ(editor.feed({EditKey::kEnter}, out), LineEditor::Outcome::kDone);
    terminal.run(out);
    EXPECT_EQ(editor.line(), c.line) << c.script;
    EXPECT_EQ(terminal.cursor_position(), c.start + static_cast<int>(c.line.size()));
    EXPECT_EQ(terminal.beeps, c.beeps) << c.script;
  }
}

TEST(LineEditor, EditingKeys) {
  // In the last Tab row the cursor is at index 1, so 7 blanks go in and X overwrites the 'b' now
  // at index 8.
  const EditCase cases[] = {
      {15, "abc", "abc", 0},
      {15, "abcd~<~<X", "abXd", 0},                 // overwrite by default
      {15, "abcd~<~<~iXY", "abXYcd", 0},           // insert after Ins
      {15, "abcd~<~<~iXY~<Z", "abXZcd", 0},        // moving the cursor ends insert
      {15, "abcd~<~<~i~iX", "abXd", 0},            // Ins again: overwrite
      {15, "abcd~<~<~iX~xa~<b", "b", 0},           // erasing the line ends insert
      {15, "abc~b", "ab", 0},
      {15, "abcd~<~<~b", "acd", 0},
      {15, "~b~<~dab", "ab", 0},                   // nothing to delete or move: no beep
      {15, "abcd~<~<~d", "abd", 0},
      {15, "abcd~<~<~<~ee", "abcde", 0},
      {15, "abcd~<~<~k", "ab", 0},
      {15, "abcd~<~<~kx", "abx", 0},
      {15, "abcd~xx", "x", 0},
      {15, "abc~>~>d", "abcd", 0},
      {15, "a~t", "a        ", 0},                // to the stop at column 24
      {0, "ab~t", "ab      ", 0},
      {0, "abcdefgh~t", "abcdefgh        ", 0},
      {0, "abc~<~<~tX", "a       Xc", 0},          // Tab inserts, then overwrite again
      {15, "ab~rc~r", "abc", 2},                    // refused keys beep
  };
  for (const auto& c : cases) check(c);
}

TEST(LineEditor, LongLinesWrapAtColumn80) {
  std::string row(30, 'x');
  for (int i = 0; i < 30; ++i) row[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
  check({70, row, row, 0});
  // Deletes index 15, position 85, so the redraw stays within the second row.
  check({70, row + "~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~d",
         row.substr(0, 15) + row.substr(16), 0});
  // Inserts at index 5, on the first row, which pushes letters over the row end.
  check({70, row + "~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~iZZ~e!",
         row.substr(0, 5) + "ZZ" + row.substr(5) + "!", 0});
  // The erased tail spans two rows, positions 75 to 99, which needs the erase-below sequence.
  check({70, row + "~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~<~k", row.substr(0, 5), 0});
  // The 'a' sits in the last column and the 'b' on the next row, so stepping left crosses the
  // wrap.
  check({79, "ab~<~<~xq", "q", 0});
  check({0, std::string(200, 'm') + "~x" + "ok", "ok", 0});
}

TEST(LineEditor, KeepsAtMost255Characters) {
  std::string full(255, 'a');
  check({20, full + "bc", full, 2});
  // At index 252 of a full line, the inserted X and the Tab both beep and change nothing; the
  // second Ins returns to overwriting, so Z replaces a character.
  check({20, full + "~<~<~<~iX~t~iZ", full.substr(0, 252) + "Z" + "aa", 2});
  // Position 22 + 250 = 272 is a tab stop and asks for 8 blanks, but 255 - 250 leaves room for 5,
  // hence one beep.
  check({22, std::string(250, 'a') + "~t", std::string(255, 'a').replace(250, 5, "     "), 1});
}

TEST(LineEditor, BreakLeavesTheCursorAtTheEnd) {
  LineEditor editor(10);
  std::string out;
  for (Key k : keys("abcd~<~<")) editor.feed(k, out);
  out.clear();
  EXPECT_EQ(editor.feed({EditKey::kBreak}, out), LineEditor::Outcome::kBreak);
  // The cursor goes from index 2 to 4 on the same row: two columns right and nothing else.
  EXPECT_EQ(out, "\x1b[2C");
}

}  // namespace
}  // namespace datautil
