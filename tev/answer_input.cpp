/*
 * Reads one answer key by key, doing its own echo and editing, and turns the leading digits into a
 * count. The cursor i and the end mark buffer.end move apart: erasing moves only the cursor, so
 * the characters between the two can be recalled, even at the next prompt.
 */
#include "tev/answer_input.h"

namespace tev {

namespace {

constexpr char kBell = 0x07;

void echo(Output& screen, char c) { screen.print(std::string_view(&c, 1)); }

void erase_one(Output& screen) { screen.print("\b \b"); }

}  // namespace

AnswerEnd read_answer(KeySource& keys, Output& screen, AnswerBuffer& buffer, std::string_view prompt) {
  std::size_t i = 0;
  bool typed = false;
  for (;;) {
    (void)screen.flush();  // a screen that fails shows at the run's end
    const int key = keys.next_key();
    if (key == kEndOfInput) {
      // A key that was refused with a bell also counts as typed; a redraw does not.
      if (!typed) return AnswerEnd::no_input;
      buffer.end = i;
      return AnswerEnd::answered;
    }
    if (key == kRedraw) {
      screen.print(prompt);
      screen.print(std::string_view(buffer.text.data(), i));
      continue;
    }
    typed = true;
    const char c = static_cast<char>(key);
    switch (key) {
      case 0x08: case 0x7F: case 0x13:
        if (i > 0) {
          --i;
          erase_one(screen);
        }
        break;
      case 0x03:
        if (i == 0 && keys.from_terminal()) return AnswerEnd::given_up;
        for (; i > 0; --i) erase_one(screen);
        break;
      case 0x15: case 0x18: case 0x19:
        for (; i > 0; --i) erase_one(screen);
        break;
      case 0x04:
        if (i < buffer.end) echo(screen, buffer.text[i++]);
        break;
      case 0x12:
        for (; i < buffer.end; ++i) echo(screen, buffer.text[i]);
        break;
      case 0x0D: case 0x0A: case 0x1B:
        buffer.end = i;
        return AnswerEnd::answered;
      default:
        if (key >= 0x20 && key <= 0x7E && i < kAnswerCapacity) {
          buffer.text[i++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
          // Typing moves the end mark to the cursor, so what was erased before can no longer be
          // recalled: "abc", erase all, "x" leaves only X.
          buffer.end = i;
          echo(screen, c);
        } else {
          echo(screen, kBell);
        }
    }
  }
}

unsigned parse_count(std::string_view answer) {
  constexpr unsigned kTooMany = 257;
  unsigned value = 0;
  for (char c : answer) {
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Leaving at the first value above 256 keeps the sum at 2569 or less, so a long row of digits
    // cannot overflow.
    if (value > 256) return kTooMany;
  }
  return value;
}

}  // namespace tev
