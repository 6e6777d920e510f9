// The print operation on the screen: items written at the cursor with the
// line-fit rule of an 80-column screen, and the cursor column kept.
#pragma once

#include <string_view>

#include "datautil/console/console.h"
#include "datautil/numbers/decimal.h"

namespace datautil {

class Screen {
 public:
  static constexpr int kWidth = 80;

  explicit Screen(Console& console) : console_(console) {}

  // A text item; the line-fit rule applies (a line end first when the text
  // is longer than the room left and the cursor is not at a line start).
  void text(std::string_view s);
  // Number items in the standard number form (line-fit rule applies).
  void number(const Decimal& value, Precision precision);
  void integer(long value);
  // A formatted field or other text written as is, without the line-fit rule.
  void raw(std::string_view s);
  // Ends the line.
  void end_line();
  // A print operation of one text item and a line end (empty text: an empty line).
  void line(std::string_view s) {
    text(s);
    end_line();
  }
  // Two text items and a line end: text(a), text(b), end_line().
  void line(std::string_view a, std::string_view b);
  void clear();
  void beep() { console_.beep(); }

  int column() const { return column_; }
  bool at_line_start() const { return column_ == 0; }
  Console& console() { return console_; }

  // Reads a reply at the cursor (echoed), then moves to the next line.
  void read_reply(std::string& line);

 private:
  void advance(std::string_view s);
  Console& console_;
  int column_ = 0;
};

}  // namespace datautil
