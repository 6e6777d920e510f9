// The shell: what every request works with. Its screen, its error trap
// (with the last error number) and its files live here for the whole run;
// prompts return what they read.
#pragma once

#include "datautil/files/error_trap.h"
#include "datautil/console/screen.h"
#include "datautil/files/text_files.h"

namespace datautil {

struct Shell {
  Screen& screen;
  ErrorTrap& trap;
  TextFiles& files;
};

}  // namespace datautil
