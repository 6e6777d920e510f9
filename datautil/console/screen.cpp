#include "datautil/console/screen.h"

#include "datautil/numbers/number_form.h"

namespace datautil {

void Screen::advance(std::string_view s) {
  // Text that runs past the last column continues on the next screen line;
  // nothing is written at such a wrap.
  column_ = static_cast<int>((static_cast<std::size_t>(column_) + s.size()) % kWidth);
}

void Screen::raw(std::string_view s) {
  console_.write(s);
  advance(s);
}

void Screen::text(std::string_view s) {
  if (!at_line_start() && static_cast<int>(s.size()) > kWidth - column_) end_line();
  raw(s);
}

void Screen::number(const Decimal& value, Precision precision) {
  text(number_form(value, precision).view());
}
void Screen::integer(long value) { text(integer_form(value).view()); }

void Screen::line(std::string_view a, std::string_view b) {
  if (!at_line_start() || a.size() + b.size() > kWidth) {
    text(a);
    text(b);
    end_line();
    return;
  }
  // Both fit the line: the two and the line end at once.
  console_.write_line(a, b);
  column_ = 0;
}

void Screen::end_line() {
  console_.line_end();
  column_ = 0;
}

void Screen::clear() {
  console_.clear_screen();
  column_ = 0;
}

void Screen::read_reply(std::string& line) {
  console_.read_line(column_, line);
  end_line();
}

}  // namespace datautil
