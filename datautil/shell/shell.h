// The shell: what every request works with. Its screen, its error trap
// (with the last error number) and its files live here for the whole run;
// prompts return what they read.
#pragma once

#include "datautil/shell/error_trap.h"
#include "datautil/shell/screen.h"
#include "datautil/shell/text_files.h"

namespace datautil {

struct Shell {
  Screen& screen;
  ErrorTrap& trap;
  TextFiles& files;
};

}  // namespace datautil
