// A console for tests: replies come from a script, output is captured in
// transcript form (LF line ends, form feed for a clear screen, BEL beeps,
// replies echoed). Running out of replies is a break, as end of input is.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "datautil/console/console.h"

namespace datautil {

class FakeConsole : public Console {
 public:
  FakeConsole() = default;
  explicit FakeConsole(std::vector<std::string> replies) : replies_(replies.begin(), replies.end()) {}

  void add_reply(std::string reply) { replies_.push_back(std::move(reply)); }

  void write(std::string_view bytes) override { out.append(bytes); }
  void line_end() override { out += '\n'; }
  void clear_screen() override { out += '\f'; }
  void beep() override { out += '\a'; }
  void flush() override {}
  void read_line(int, std::string& line) override {
    if (replies_.empty()) throw BreakKey{};
    line = std::move(replies_.front());
    replies_.pop_front();
    out += line;
  }
  void restore() override {}

  std::string out;  // everything written

 private:
  std::deque<std::string> replies_;
};

}  // namespace datautil
