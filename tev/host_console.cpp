#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "tev/console.h"
#include "tev/ending_signals.h"

namespace tev {

namespace {

// Keys from standard input as it is: bytes of a pipe or a file.
class StreamKeys : public KeySource {
 public:
  int next_key() override {
    if (next_ == end_) {
      ssize_t got;
      for (;;) {
        if (lost_screen()) return kRedraw;
        got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
        if (got >= 0 || errno != EINTR) break;
      }
      if (got <= 0) return kEndOfInput;
      next_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    return buffer_[next_++];
  }

 protected:
  // True when the screen may no longer show the prompt.
  virtual bool lost_screen() { return false; }

 private:
  std::array<unsigned char, 4096> buffer_{};
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

// Keys from the terminal on standard input, one at a time, not echoed and
// not interpreted (Ctrl-C, Ctrl-S and CR arrive as their codes). Only the
// interrupt character is taken from the terminal: Ctrl-\ still quits and
// Ctrl-Z still suspends. The terminal's settings are restored at the end,
// on a signal that ends the run before that, and while the run is suspended.
class TerminalKeys : public StreamKeys {
 public:
  explicit TerminalKeys(const termios& saved) : saved_(saved) {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    arm_terminal_restore(saved, raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  ~TerminalKeys() override {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    disarm_terminal_restore();
  }
  TerminalKeys(const TerminalKeys&) = delete;
  TerminalKeys& operator=(const TerminalKeys&) = delete;

  bool from_terminal() const override { return true; }

 protected:
  // After a suspension the user's shell has had the screen.
  bool lost_screen() override { return take_resumed(); }

 private:
  termios saved_;
};

}  // namespace

HostConsole::HostConsole(Output& standard_output) : standard_output_(standard_output) {}

HostConsole::~HostConsole() {
  if (terminal_output_) {
    (void)terminal_output_->flush();
    standard_output_.set_partner(nullptr);
  }
}

Output& HostConsole::screen() {
  if (!opened_) {
    opened_ = true;
    int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      terminal_ = own_descriptor(fd);
      terminal_output_ = std::make_unique<Output>(*terminal_);
      terminal_output_->set_partner(&standard_output_);
      standard_output_.set_partner(terminal_output_.get());
    }
  }
  return terminal_output_ ? *terminal_output_ : standard_output_;
}

std::unique_ptr<KeySource> HostConsole::open_keys() {
  termios saved{};
  if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0)
    return std::make_unique<TerminalKeys>(saved);
  return std::make_unique<StreamKeys>();
}

}  // namespace tev
