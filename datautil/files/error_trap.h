// The last error number and the error trap.
//
// raise() prints the error line ("ERROR" and the code in the standard number
// form) and sets the last error number. For the
// recoverable codes (kBadFileNumber for a refused name at open or create,
// kFileNotFound, kDiskWriteProtect) it returns
// and the caller goes on; for every other code it prints the fatal error
// report (the message, " in " and the routine that failed) and ends the
// program with status 2.
#pragma once

#include "datautil/files/error_codes.h"
#include "datautil/console/screen.h"

namespace datautil {

class ErrorTrap {
 public:
  explicit ErrorTrap(Screen& screen) : screen_(screen) {}
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  ErrorCode last_error = kOk;

  // Raises `code`. Returns only for a recoverable code.
  void raise(ErrorCode code);
  // For a one-line command: a recoverable code sets last_error without the
  // error line, and the command says in its own words what failed.
  void keep_recoverable_quiet() { quiet_ = true; }
  static bool recoverable(ErrorCode code);
  // The error line and the fatal error report for any code, also one that
  // is recoverable elsewhere (a failed read, a slip of the program).
  [[noreturn]] void fatal(ErrorCode code);

  // Makes a failed allocation note the routine running at that moment, so
  // that out_of_memory() names it once the stack has unwound to main.
  void note_memory_failures();
  // The report of kOutOfMemory for the allocation that failed.
  [[noreturn]] void out_of_memory();

  // Names the routine in which errors are raised while it lives, for the
  // fatal error report ("Disk full in WRITE RECORD"). Nested scopes stack.
  class Routine {
   public:
    Routine(ErrorTrap& trap, const char* name) : trap_(trap), outer_(trap.routine_) { trap.routine_ = name; }
    ~Routine() { trap_.routine_ = outer_; }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

   private:
    ErrorTrap& trap_;
    const char* outer_;
  };

 private:
  void note(ErrorCode code);  // the error line and the last error number
  [[noreturn]] void report(ErrorCode code);
  static void memory_failed();

  Screen& screen_;
  const char* routine_ = "MASTER MENU";
  const char* memory_failed_in_ = nullptr;
  bool quiet_ = false;
};

}  // namespace datautil
