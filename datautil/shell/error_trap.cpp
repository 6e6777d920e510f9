#include "datautil/shell/error_trap.h"

#include "datautil/shell/control.h"
#include "datautil/shell/error_codes.h"

namespace datautil {

bool ErrorTrap::recoverable(int code) {
  // A refused name (52) comes only from open and create, and is handled by
  // the caller like a missing file or a name to ask again.
  return code == kFileNotFound || code == kDiskWriteProtect || code == kBadFileNumber;
}

void ErrorTrap::raise(int code) {
  screen_.text("ERROR ");
  screen_.integer(code);
  screen_.end_line();
  error_flag = 1;
  last_error = code;
  if (recoverable(code)) return;
  // Fatal error report: a new line (an empty one at a line start), the
  // message and the routine that failed.
  screen_.end_line();
  screen_.text(error_message(code));
  screen_.text(" in ");
  screen_.text(routine_);
  screen_.end_line();
  throw EndProgram{2};
}

ErrorTrap::Routine::Routine(ErrorTrap& trap, const char* name) : trap_(trap), outer_(trap.routine_) {
  trap.routine_ = name;
}

ErrorTrap::Routine::~Routine() { trap_.routine_ = outer_; }

}  // namespace datautil
