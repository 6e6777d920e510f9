/*
 * Ends a run early: each function prints its text, if it has one, through run.out and throws
 * RunEnd with status 1, so nothing after the call runs and the caller's local objects are
 * destroyed on the way out.
 */
#include "tev/run_end.h"

#include <string>

namespace tev {

void usage(RunState& run) {
  run.out.print(
      "Usage: TEV [-C dir] [-O] [-s slots] [-x] [utepdr] library [files] ...\n"
      "Functions are:\n\tu - Update, add files to library\n"
      "\tt - Table of contents\n"
      "\te - Extract files from library\n"
      "\tp - Print files in library\n"
      "\td - Delete files in library\n"
      "\tr - Reorganize library\n"
      "Options are:\n\t-C dir - Extract files into folder dir\n"
      "\t-O - Extract files to standard output\n"
      "\t-s slots - Number of slots to allocate\n"
      "\t-x - Expand squeezed files\n");
  throw RunEnd{1};
}

// The message comes without prefix or line end: "read error" is printed as "TEV: read error" and a
// newline.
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
