// Raw mode of a terminal for the life of the object: no echo, no line
// buffering, no signal keys, no output processing. The terminal is put back
// as it was found by restore(), by the destructor, and on a terminating
// signal (SIGTERM, SIGQUIT, SIGABRT) before the signal takes its course.
#pragma once

#include <termios.h>

namespace datautil {

class RawMode {
 public:
  explicit RawMode(int fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // False when `fd` is no terminal (nothing was changed).
  bool active() const { return active_; }
  void restore();

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
};

}  // namespace datautil
