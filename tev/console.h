// The console of the slot prompt and of the print command: a screen to write
// to and a source of single keys.
#pragma once

#include <memory>

#include "tev/host_files.h"
#include "tev/output.h"

namespace tev {

inline constexpr int kEndOfInput = -1;
// The run was suspended and has gone on: the prompt and the answer so far
// are to be shown again.
inline constexpr int kRedraw = -2;

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key code (0 to 255), kEndOfInput or kRedraw.
  virtual int next_key() = 0;
  // True when the keys come from a terminal, where an interrupt on an empty
  // answer gives up the prompt.
  virtual bool from_terminal() const { return false; }
};

class Console {
 public:
  virtual ~Console() = default;
  // The screen, opened at the first call and kept for the rest of the run.
  virtual Output& screen() = 0;
  // Keys for one answer; the source restores whatever it changed at its end.
  virtual std::unique_ptr<KeySource> open_keys() = 0;
};

// The host's console: the screen is the controlling terminal (/dev/tty) or,
// without one, standard output; keys come from standard input, through the
// terminal in raw mode without echo when standard input is a terminal.
class HostConsole : public Console {
 public:
  explicit HostConsole(Output& standard_output);
  ~HostConsole() override;
  HostConsole(const HostConsole&) = delete;
  HostConsole& operator=(const HostConsole&) = delete;

  Output& screen() override;
  std::unique_ptr<KeySource> open_keys() override;

 private:
  Output& standard_output_;
  std::unique_ptr<Stream> terminal_;
  std::unique_ptr<Output> terminal_output_;
  bool opened_ = false;
};

}  // namespace tev
