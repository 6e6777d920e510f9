// The console of the program's own standard input and output: the one place
// that knows both devices and chooses between them.
#pragma once

#include <memory>

#include "datautil/console/console.h"

namespace datautil {

// The terminal device when standard input and output are both terminals,
// the transcript device otherwise. Installs the SIGINT note.
std::unique_ptr<Console> make_console();

}  // namespace datautil
