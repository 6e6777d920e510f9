/*
 * Asks for replies on the screen and takes them either as one field or as the whole line. The
 * field prompt repeats until the splitter accepts the line; the line prompt takes whatever was
 * typed.
 */
#include "datautil/shell/prompts.h"

#include <utility>

namespace datautil {
namespace {

bool is_gap(char c) { return c == ' ' || c == '\t'; }

std::size_t skip_gaps(std::string_view line, std::size_t i) {
  while (i < line.size() && is_gap(line[i])) ++i;
  return i;
}

}  // namespace

std::optional<std::string> take_reply_field(std::string_view line) {
  std::size_t i = skip_gaps(line, 0);
  std::size_t end = i;
  std::string field;
  // A quote counts only as the first character of the field, so AB"C is kept as it stands.
  if (i < line.size() && line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) close = line.size();
    field.assign(line.substr(i + 1, close - i - 1));
    end = close < line.size() ? close + 1 : close;
  } else {
    std::size_t comma = line.find(',', i);
    if (comma == std::string_view::npos) comma = line.size();
    std::size_t last = comma;
    while (last > i && is_gap(line[last - 1])) --last;
    field.assign(line.substr(i, last - i));
    end = comma;
  }
  // An unquoted field ends at its comma, which is still here to be found, so "A," is refused
  // although nothing follows.
  if (skip_gaps(line, end) != line.size()) return std::nullopt;
  return field;
}

std::string field_prompt(Screen& screen, std::string_view prompt, bool question_mark) {
  std::string line;
  for (;;) {
    screen.text(prompt);
    if (question_mark) screen.text("? ");
    screen.read_reply(line);
    if (std::optional<std::string> field = take_reply_field(line)) return *std::move(field);
    screen.line("?Redo from start");
  }
}

std::string line_prompt(Screen& screen, std::string_view prompt) {
  screen.text(prompt);
  std::string answer;
  screen.read_reply(answer);
  return answer;
}

}  // namespace datautil
