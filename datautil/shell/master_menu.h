// The master menu: the loop every request starts from and returns to.
#pragma once

#include <array>
#include <functional>

#include "datautil/shell/shell.h"

namespace datautil {

// Requests of choices 1 to 6, in menu order; an empty entry returns to the
// menu at once. A request ends by returning or by throwing ReturnToMenu.
using RequestTable = std::array<std::function<void()>, 6>;

// Runs the master menu until choice 7. BreakKey and EndProgram pass through.
void run_master_menu(Shell& shell, const RequestTable& requests);

}  // namespace datautil
