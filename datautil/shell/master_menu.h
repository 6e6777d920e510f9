// The master menu: the loop every request starts from and returns to.
#pragma once

#include <array>
#include <functional>

#include "datautil/shell/shell.h"

namespace datautil {

// The requests of choices 1 to kRequests, in menu order; an empty entry
// returns to the menu at once. A request ends by returning or by throwing
// ReturnToMenu. The choice after the last request ends the program.
constexpr int kRequests = 6;
using RequestTable = std::array<std::function<void()>, kRequests>;

// Runs the master menu until the choice that ends the program. BreakKey and
// EndProgram pass through.
void run_master_menu(Shell& shell, const RequestTable& requests);

}  // namespace datautil
