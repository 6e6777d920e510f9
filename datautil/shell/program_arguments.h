// The command line of datautil. Without arguments the program runs its menu;
// --help and --version, each as the only argument, answer on standard output
// and end the program; any other argument is refused.
#pragma once

#include <span>

namespace datautil {

// Answers the words after the program name (at least one) and gives the exit
// status: 0 after the help or version text, 2 for a refused argument (one
// line on standard error), 1 when standard output cannot be written.
int answer_arguments(std::span<char* const> args);

}  // namespace datautil
