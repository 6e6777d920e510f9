// The command line of datautil:
//
//   datautil [-C DIR]                          the menu
//   datautil [-C DIR] COMMAND ARGUMENT...      one request (command.h)
//   datautil --help | --version | COMMAND --help
//
// -C DIR (--directory=DIR) starts in DIR, as if the program had been
// started there; it may also stand among a command's words.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "datautil/commands/command.h"

namespace datautil {

struct CommandLine {
  // Set when the program ends at once with this status: after the help or
  // version text (0), a wrong command line (2, one message and "Try
  // 'datautil --help'." on standard error).
  std::optional<int> status;
  const CommandEntry* entry = nullptr;  // null: the menu
  std::unique_ptr<Command> command;     // the words of `entry`
  std::optional<std::string> directory;  // -C DIR
};

// Reads the words after the program name; changes nothing.
CommandLine read_command_line(int argc, const char* const* argv);

// Enters the DIR of -C, if any. A DIR that cannot be entered: "datautil:
// cannot enter DIR: <reason>" on standard error and status 2.
std::optional<int> enter_directory(const CommandLine& line);

}  // namespace datautil
