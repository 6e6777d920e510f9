/*
 * Keeps one process-wide record of what a signal must undo, and the handlers that act on it.
 * Arming and disarming change the record while the signals are blocked, then let update_handlers
 * match the installed handlers to it. The ending handler does the work and raises the signal again
 * under its previous disposition; the suspension handler switches the terminal around the stop and
 * leaves a flag for take_resumed.
 */
#include "tev/ending_signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace tev {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Only a handler can reach these; they change only with the ending signals
// (and the suspension) held back, so a handler never sees them half set.
struct EndingWork {
  bool installed = false;
  volatile std::sig_atomic_t restore_terminal = 0;
  termios saved{};
  termios raw{};
  volatile std::sig_atomic_t remove_file = 0;
  char path[4096]{};
  struct sigaction previous[std::size(kEndingSignals)];
  volatile std::sig_atomic_t resumed = 0;
  bool suspension_installed = false;
  struct sigaction previous_suspension {};
};
EndingWork ending_work;

// The signal is blocked while its handler runs, so the raise stays pending and takes effect under
// the previous disposition once the handler returns.
extern "C" void finish_and_reraise(int sig) {
  if (ending_work.restore_terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &ending_work.saved);
  if (ending_work.remove_file) ::unlink(ending_work.path);
  // Cleared so that another ending signal, whose handler is still installed, does not repeat the
  // work.
  ending_work.restore_terminal = 0;
  ending_work.remove_file = 0;
  for (std::size_t k = 0; k < std::size(kEndingSignals); ++k)
    if (kEndingSignals[k] == sig) ::sigaction(sig, &ending_work.previous[k], nullptr);
  ::raise(sig);
}

// Ctrl-Z: the terminal as the user had it while the run is stopped, raw
// again when it goes on.
extern "C" void suspend_and_resume(int sig) {
  // The interrupted code may be about to look at errno, which the calls below can change.
  const int saved_errno = errno;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &ending_work.saved);
  struct sigaction ours {};
  ::sigaction(sig, &ending_work.previous_suspension, &ours);
  // The raised signal stays pending until it is unblocked. Only this one is let through: the
  // ending signals wait until raw mode is back and this handler returns.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::raise(sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the run stops here until continued
  ::sigprocmask(SIG_BLOCK, &only, nullptr);
  ::sigaction(sig, &ours, nullptr);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &ending_work.raw);
  ending_work.resumed = 1;
  errno = saved_errno;
}

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEndingSignals) sigaddset(&set, sig);
  // The suspension handler uses the same record, so SIGTSTP is held back with the others.
  sigaddset(&set, SIGTSTP);
  return set;
}

// Installs the handlers while there is work for them, and puts the previous
// dispositions back when there is none.
void update_handlers() {
  // Either job is enough: disarming the removal while the terminal is still armed leaves the
  // handlers in place.
  const bool needed = ending_work.restore_terminal || ending_work.remove_file;
  // Acts only on a change. A second installation would save finish_and_reraise as its own previous
  // disposition, and the raised signal would come back to it.
  if (needed != ending_work.installed) {
    if (needed) {
      struct sigaction action {};
      action.sa_handler = finish_and_reraise;
      action.sa_mask = ending_set();
      for (std::size_t k = 0; k < std::size(kEndingSignals); ++k) {
        ::sigaction(kEndingSignals[k], nullptr, &ending_work.previous[k]);
        if (ending_work.previous[k].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[k], &action, nullptr);
      }
    } else {
      for (std::size_t k = 0; k < std::size(kEndingSignals); ++k)
        ::sigaction(kEndingSignals[k], &ending_work.previous[k], nullptr);
    }
    ending_work.installed = needed;
  }
  // A stopped run can go on and finish its file, so only the terminal needs the suspension
  // handler.
  const bool suspension = ending_work.restore_terminal;
  if (suspension != ending_work.suspension_installed) {
    if (suspension) {
      struct sigaction action {};
      action.sa_handler = suspend_and_resume;
      action.sa_mask = ending_set();
      ::sigaction(SIGTSTP, nullptr, &ending_work.previous_suspension);
      if (ending_work.previous_suspension.sa_handler != SIG_IGN) ::sigaction(SIGTSTP, &action, nullptr);
    } else {
      ::sigaction(SIGTSTP, &ending_work.previous_suspension, nullptr);
    }
    ending_work.suspension_installed = suspension;
  }
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = ending_set();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

// Puts back the mask it found instead of unblocking, so holds can nest: arming inside a caller's
// hold leaves the signals blocked until the outer one ends.
EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void arm_terminal_restore(const termios& saved, const termios& raw) {
  EndingSignalsHeld held;
  ending_work.saved = saved;
  ending_work.raw = raw;
  ending_work.restore_terminal = 1;
  update_handlers();
}

void disarm_terminal_restore() {
  EndingSignalsHeld held;
  ending_work.restore_terminal = 0;
  update_handlers();
}

bool take_resumed() {
  EndingSignalsHeld held;
  // Reading and clearing happen under one hold, so a resumption cannot fall between them and be
  // lost.
  const bool resumed = ending_work.resumed != 0;
  ending_work.resumed = 0;
  return resumed;
}

void arm_removal(const char* path) {
  EndingSignalsHeld held;
  const std::size_t length = std::strlen(path);
  // 4095 characters and the closing zero byte just fill the array.
  if (length >= sizeof ending_work.path) return;  // no such path can have been created
  std::memcpy(ending_work.path, path, length + 1);
  ending_work.remove_file = 1;
  update_handlers();
}

void disarm_removal() {
  EndingSignalsHeld held;
  ending_work.remove_file = 0;
  update_handlers();
}

}  // namespace tev
