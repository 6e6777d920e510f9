// The error flag, the last error number and the error trap.
//
// raise() prints the error line ("ERROR" and the code in the standard number
// form), sets the error flag to 1 and the last error number. For the
// recoverable codes (52 refused name at open or create, 53, 70) it returns
// and the caller goes on; for every other code it prints the fatal error
// report (the message, " in " and the routine that failed) and ends the
// program with status 2.
#pragma once

#include "datautil/shell/screen.h"

namespace datautil {

class ErrorTrap {
 public:
  explicit ErrorTrap(Screen& screen) : screen_(screen) {}

  // 0 ok; 1 failed check, failed guarded file operation or a no; -1 neither
  // yes nor no.
  int error_flag = 0;
  int last_error = 0;

  // Raises `code`. Returns only for a recoverable code.
  void raise(int code);
  static bool recoverable(int code);

  // Names the routine in which errors are raised while it lives, for the
  // fatal error report ("Disk full in WRITE RECORD"). Nested scopes stack.
  class Routine {
   public:
    Routine(ErrorTrap& trap, const char* name);
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

   private:
    ErrorTrap& trap_;
    const char* outer_;
  };

 private:
  Screen& screen_;
  const char* routine_ = "MASTER MENU";
};

}  // namespace datautil
