#include "datautil/files/error_trap.h"

#include <new>

#include "datautil/files/control.h"

namespace datautil {

bool ErrorTrap::recoverable(ErrorCode code) {
  // A refused name (52) comes only from open and create, and is handled by
  // the caller like a missing file or a name to ask again.
  return code == kFileNotFound || code == kDiskWriteProtect || code == kBadFileNumber;
}

namespace {

// The trap whose routine a failed allocation notes (see note_memory_failures).
ErrorTrap* memory_trap = nullptr;

}  // namespace

ErrorTrap::~ErrorTrap() {
  if (memory_trap == this) {
    std::set_new_handler(nullptr);
    memory_trap = nullptr;
  }
}

void ErrorTrap::raise(ErrorCode code) {
  if (quiet_ && recoverable(code)) {
    last_error = code;
    return;
  }
  note(code);
  if (!recoverable(code)) report(code);
}

void ErrorTrap::fatal(ErrorCode code) {
  note(code);
  report(code);
}

void ErrorTrap::note(ErrorCode code) {
  screen_.text("ERROR ");
  screen_.integer(code);
  screen_.end_line();
  last_error = code;
}

void ErrorTrap::memory_failed() {
  if (memory_trap->memory_failed_in_ == nullptr) memory_trap->memory_failed_in_ = memory_trap->routine_;
  throw std::bad_alloc();
}

void ErrorTrap::note_memory_failures() {
  memory_trap = this;
  std::set_new_handler(memory_failed);
}

void ErrorTrap::out_of_memory() {
  if (memory_failed_in_ != nullptr) routine_ = memory_failed_in_;
  raise(kOutOfMemory);
  throw EndProgram{2};  // not reached: 7 is fatal
}

void ErrorTrap::report(ErrorCode code) {
  // Fatal error report: a new line (an empty one at a line start), the
  // message and the routine that failed.
  screen_.end_line();
  screen_.text(error_message(code));
  screen_.text(" in ");
  screen_.text(routine_);
  screen_.end_line();
  throw EndProgram{2};
}

}  // namespace datautil
