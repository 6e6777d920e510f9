#include "datautil/console/raw_mode.h"

#include <unistd.h>

#include <csignal>

namespace datautil {
namespace {

// What a signal handler needs to put the terminal back. It holds no state
// of the program: it is set while raw mode lasts and cleared after.
struct SignalRestore {
  volatile std::sig_atomic_t armed = 0;
  int fd = -1;
  termios saved{};
  struct sigaction previous[2];
};
SignalRestore signal_restore;

// The signals that end the program at once. SIGTERM, SIGHUP and SIGINT are
// breaks (break_note.h), which restore the terminal on their way out.
constexpr int kSignals[2] = {SIGQUIT, SIGABRT};

extern "C" void restore_and_reraise(int sig) {
  if (signal_restore.armed) tcsetattr(signal_restore.fd, TCSANOW, &signal_restore.saved);
  signal_restore.armed = 0;
  for (int i = 0; i < 2; ++i)
    if (kSignals[i] == sig) sigaction(sig, &signal_restore.previous[i], nullptr);
  raise(sig);
}

void arm(int fd, const termios& saved) {
  signal_restore.fd = fd;
  signal_restore.saved = saved;
  struct sigaction action {};
  action.sa_handler = restore_and_reraise;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &signal_restore.previous[i]);
  signal_restore.armed = 1;
}

void disarm() {
  signal_restore.armed = 0;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &signal_restore.previous[i], nullptr);
}

}  // namespace

RawMode::RawMode(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  termios raw = saved_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  arm(fd_, saved_);
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
    disarm();
    return;
  }
  active_ = true;
}

RawMode::~RawMode() { restore(); }

void RawMode::restore() {
  if (!active_) return;
  tcsetattr(fd_, TCSANOW, &saved_);
  disarm();
  active_ = false;
}

}  // namespace datautil
