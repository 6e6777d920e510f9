// The command line of datautil:
//
//   datautil [-C DIR]                          the menu
//   datautil [-C DIR] COMMAND ARGUMENT...      one request (command.h)
//   datautil --help | --version | COMMAND --help
//
// -C DIR (--directory=DIR) starts in DIR, as if the program had been
// started there.
#pragma once

#include <optional>

#include "datautil/commands/command.h"

namespace datautil {

struct CommandLine {
  // Set when the program ends at once with this status: after the help or
  // version text (0), a wrong command line or a DIR that cannot be entered
  // (2, one message and for a wrong line "Try 'datautil --help'." on
  // standard error).
  std::optional<int> status;
  const CommandEntry* command = nullptr;  // null: the menu
  CommandWords words;
};

// Reads the words after the program name and enters DIR.
CommandLine read_command_line(int argc, const char* const* argv);

}  // namespace datautil
