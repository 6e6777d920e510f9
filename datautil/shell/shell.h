// The shell: what every request works with. Its screen, its error trap
// (with the last error number) and its files live here for the whole run;
// prompts return what they read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datautil/files/error_trap.h"
#include "datautil/console/screen.h"
#include "datautil/files/host_paths.h"
#include "datautil/files/text_files.h"
#include "datautil/shell/refusals.h"

namespace datautil {

// Who runs the requests: the menu, or a one-line command.
enum class RunMode { kMenu, kCommand };

struct Shell {
  Screen& screen;
  ErrorTrap& trap;
  TextFiles& files;
  // A one-line command: the lines that name each record as a request takes
  // it are left out, and a notice that a request gives and goes on with is
  // kept in `notices`, in plain words, for the command to report instead of
  // shown.
  RunMode mode = RunMode::kMenu;
  std::vector<std::string> notices = {};
  // The host paths of a one-line command's CSV files.
  HostPaths* paths = nullptr;
};

// True when the request shows a line for each record it takes.
inline bool shows_progress(const Shell& shell) { return shell.mode == RunMode::kMenu; }

// A notice of a request that goes on: `line` on the screen, or `plain` kept
// for the command.
inline void notice(Shell& shell, std::string_view line, std::string_view plain) {
  if (shell.mode == RunMode::kCommand) {
    shell.notices.emplace_back(plain);
  } else {
    shell.screen.line(line);
  }
}

// The same for a notice of the refusal table.
inline void notice(Shell& shell, Refusal refusal) { notice(shell, menu_line(refusal), plain_words(refusal)); }

}  // namespace datautil
