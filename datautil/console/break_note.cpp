#include "datautil/console/break_note.h"

#include <csignal>

#include "datautil/console/console.h"

namespace datautil {
namespace {

// Written by the signal handler, read and cleared by the keyboard reads.
volatile std::sig_atomic_t break_noted = 0;

extern "C" void note_break(int) { break_noted = 1; }

}  // namespace

void install_break_note() {
  struct sigaction action {};
  action.sa_handler = note_break;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked read returns and sees the note
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  // A shutdown or kill closes the files like a hang-up does.
  sigaction(SIGTERM, &action, nullptr);
  ignore_write_signals();
}

void ignore_write_signals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

bool take_break_note() {
  if (!break_noted) return false;
  break_noted = 0;
  return true;
}

void act_on_break_note() {
  if (take_break_note()) throw BreakKey{};
}

}  // namespace datautil
