/*
 * Answers a command line that has arguments: a lone help or version option prints its text on
 * standard output, and everything else is refused with one line on standard error. The result is
 * meant as the exit status.
 */
#include "datautil/shell/program_arguments.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "project_version.h"

namespace datautil {

namespace {

constexpr std::string_view kHelp =
    "Usage: datautil\n"
    "       datautil --help | --version\n"
    "\n"
    "The menu-driven utility for data sets: lists file names, dictionaries and\n"
    "data, makes subsets by area codes and items, combines two data sets and adds\n"
    "area names. Drives A: and B: are the folders A and B of the folder it is\n"
    "started in. Replies come from the terminal, or one a line from a pipe or a\n"
    "file (transcript mode). Choice 7 ends the program.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the program's version\n"
    "\n"
    "See the manual page datautil(1).\n";

int answer(const std::string& text) {
  // Output is buffered, so a full disk or a closed pipe may show only at the flush; without it the
  // failure would go unreported.
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fputs("datautil: write error on standard output\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int answer_arguments(std::span<char* const> args) {
  // Needs at least one argument, since front() of an empty span is undefined.
  const std::string_view first = args.front();
  if (args.size() == 1 && first == "--help") return answer(std::string(kHelp));
  if (args.size() == 1 && first == "--version") return answer(std::string("datautil ") + kProjectVersion + "\n");
  // Named in the message: the first word, or the one after an option that
  // came with more words.
  std::string_view refused = first;
  if (args.size() > 1 && (first == "--help" || first == "--version")) refused = args[1];
  // The precision argument must be an int, and it bounds the text by the view's length.
  std::fprintf(stderr, "datautil: unknown argument \"%.*s\"; it takes no arguments but --help or --version\n",
               static_cast<int>(refused.size()), refused.data());
  return 2;
}

}  // namespace datautil
