// The master menu: the loop every request starts from and returns to. The
// menu knows its requests only by the labels it is given.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "datautil/shell/shell.h"

namespace datautil {

// One request of the menu: its label (the menu line after "N. ") and what
// runs it. An empty `run` returns to the menu at once. A request ends by
// returning or by throwing ReturnToMenu.
struct Request {
  std::string_view label;
  std::function<void()> run;
};

// Runs the master menu until the choice that ends the program: choices 1 to
// requests.size() run the requests in order, the one after them ends the
// program. A `first_note` that is not empty is shown on the first screen
// only, right after its clear, with an empty line after it. BreakKey and
// EndProgram pass through.
void run_master_menu(Shell& shell, std::span<const Request> requests, std::string_view first_note = {});

}  // namespace datautil
