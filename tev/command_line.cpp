/*
 * Turns the words after the program name into one command call and one exit status. A lone option
 * is answered first; otherwise the file names go into the run's name list before the command
 * starts, because commands select members through that list. Both paths come back to one place,
 * where the messages are flushed and the error count becomes the status.
 */
#include "tev/command_line.h"

#include <string>
#include <string_view>

#include "tev/commands.h"
#include "tev/name_list.h"
#include "tev/run_end.h"
#include "project_version.h"

namespace tev {

namespace {

constexpr std::string_view kHelp =
    "Usage: tev command library [file ...]\n"
    "       tev --help | --version\n"
    "\n"
    "Runs one command on one library of the LBR layout:\n"
    "  u  update: add or replace members; a missing library is created\n"
    "     after the prompt for its number of slots\n"
    "  t  table of contents\n"
    "  e  extract members into files of the current folder\n"
    "  p  print members on the terminal\n"
    "  d  delete members by name\n"
    "  r  reorganize into a new library, asking for its number of slots\n"
    "Members are named in lower case, as t shows them.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the program's version\n"
    "\n"
    "See the manual page tev(1).\n";

// --help and --version, each the only argument; true when `args` was one of them.
bool answer_option(RunState& run, std::span<const std::string> args) {
  // `--help lib` has two words, so it goes on as a command, and its first character '-' ends in
  // usage.
  if (args.size() != 1) return false;
  if (args[0] == "--help") {
    run.out.print(kHelp);
    return true;
  }
  if (args[0] == "--version") {
    run.out.print(std::string("tev ") + kProjectVersion + "\n");
    return true;
  }
  return false;
}

void run_command(RunState& run, std::span<const std::string> args) {
  // usage throws RunEnd, so the code below can rely on at least two words.
  if (args.size() < 2) usage(run);
  const std::string& library_name = args[1];
  build_name_list(run, args.subspan(2));
  // Only the first character counts, in either case: "U" and "update" both give 'u'. An empty word
  // gives '\0', which ends in usage.
  char letter = args[0].empty() ? '\0' : args[0][0];
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  switch (letter) {
    case 'u': return update_library(run, library_name);
    case 't': return list_table(run, library_name);
    case 'e': return extract_members(run, library_name, false);
    case 'p': return extract_members(run, library_name, true);
    case 'd': return delete_members(run, library_name);
    case 'r': return reorganize_library(run, library_name);
    default: usage(run);
  }
}

}  // namespace

int run_command_line(RunState& run, std::span<const std::string> args) {
  if (!answer_option(run, args)) run_command(run, args);
  if (!run.out.flush()) fatal(run, "write error (stdout)");
  return run.error_count > 0 ? 1 : 0;
}

}  // namespace tev
