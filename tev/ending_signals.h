// What a signal that ends the run (hang-up, termination, interrupt, quit)
// still does before the run ends by it: put the terminal back into the state
// the run found it in, and remove a file this run created and has not yet
// made whole. A suspension puts the terminal back while the run waits. The
// handlers are installed while there is such work; a signal the run was
// started to ignore stays ignored.
#pragma once

#include <signal.h>
#include <termios.h>

namespace tev {

// While armed, the terminal gets `saved` back when a signal ends the run,
// and while the run is suspended (Ctrl-Z); it gets `raw` again when the run
// goes on.
void arm_terminal_restore(const termios& saved, const termios& raw);
void disarm_terminal_restore();
// True once after each time the run went on from a suspension.
bool take_resumed();

// `path` (a copy is kept) is removed by a signal that ends the run, until
// disarmed. One such file at a time.
void arm_removal(const char* path);
void disarm_removal();

// Holds back the ending signals for its lifetime, so that a step and the
// arming that belongs to it happen as one.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace tev
