// Command names as a user types them: the command of a word, and for a word
// that names none the message that says so, with the nearest command when
// one is close (a slip of one or two letters, the wrong case, a beginning).
#pragma once

#include <string>
#include <string_view>

#include "datautil/commands/command.h"

namespace datautil {

// The command named `word` exactly (commands are lower case); null for none.
const CommandEntry* find_command(std::string_view word);

// "'expor' is not a command; did you mean 'export'?", or without the
// question when no command is close.
std::string not_a_command(std::string_view word);

}  // namespace datautil
