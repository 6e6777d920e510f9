/*
 * Throws instead of exiting, so that unwinding runs the destructors of the streams and guards the
 * commands hold.
 */
#include "tev/run_end.h"

#include <string>

namespace tev {

void usage(RunState& run) {
  run.out.print(
      "Usage: TEV [utepdr] library [files] ...\n"
      "Functions are:\n\tu - Update, add files to library\n"
      "\tt - Table of contents\n"
      "\te - Extract files from library\n"
      "\tp - Print files in library\n"
      "\td - Delete files in library\n"
      "\tr - Reorganize library\n");
  throw RunEnd{1};
}

// Prints before throwing: the message may view a temporary string, such as reorganize_library's
// rename failure, which the unwinding destroys.
void fatal(RunState& run, std::string_view message) {
  run.out.print("TEV: ");
  run.out.print(message);
  run.out.print("\n");
  throw RunEnd{1};
}

void open_error(RunState& run, std::string_view name) {
  run.out.print(name);
  run.out.print(": File open error\n");
  throw RunEnd{1};
}

void interrupted(RunState& /*run*/) { throw RunEnd{1}; }

}  // namespace tev
