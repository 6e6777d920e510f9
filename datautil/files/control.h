// The two ways control leaves the normal flow of a request.
#pragma once

namespace datautil {

// Abandons the running request; the master menu catches it and shows itself
// again. Thrown by the retry-or-cancel dialogues on a cancel and by every
// other place that ends a request early.
struct ReturnToMenu {};

// Ends the program with `status` once its report (break or fatal error) has
// been printed. main catches it, closes all files and restores the console.
struct EndProgram {
  int status;
};

}  // namespace datautil
