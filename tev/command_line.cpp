#include "tev/command_line.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "tev/commands.h"
#include "tev/name_list.h"
#include "tev/run_end.h"
#include "project_version.h"

namespace tev {

namespace {

constexpr std::string_view kHelp =
    "Usage: tev [-C dir] [-O] [-s slots] [-x] command library [file ...]\n"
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
    "Members are named as t shows them, in either case; the patterns *.txt,\n"
    "read*.* and a?.txt (quoted) select members for t, e, p and d.\n"
    "\n"
    "Options, before the command:\n"
    "  -C dir     e writes its files into the folder dir\n"
    "  -O         e writes the members to standard output, its messages to\n"
    "             standard error\n"
    "  -s slots   answers the slot prompt (4 to 256)\n"
    "  -x         e and p expand squeezed members\n"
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

// The answer of -s: 4 to 256 in decimal digits; 0 for anything else.
unsigned slot_answer(std::string_view text) {
  if (text.empty()) return 0;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 1000u);  // any more is too many
  }
  return value >= kSlotsPerSector && value <= kMaxSlots ? value : 0;
}

// The options before the command letter, each word "-" and letters: O and x
// alone or together, C and s with their value in the rest of the word or in
// the next one. Gives the words from the command on; anything it does not
// know ends the run with the usage text.
std::span<const std::string> take_options(RunState& run, std::span<const std::string> args) {
  std::size_t next = 0;
  while (next < args.size() && args[next].size() > 0 && args[next][0] == '-') {
    const std::string& word = args[next++];
    if (word.size() < 2 || word[1] == '-') usage(run);
    for (std::size_t k = 1; k < word.size(); ++k) {
      const char letter = word[k];
      if (letter == 'O') {
        run.options.to_standard_output = true;
      } else if (letter == 'x') {
        run.options.expand = true;
      } else if (letter == 'C' || letter == 's') {
        std::string_view value = std::string_view(word).substr(k + 1);
        if (value.empty() && next < args.size()) value = args[next++];
        if (value.empty()) usage(run);
        if (letter == 'C') {
          run.options.output_folder = value;
        } else {
          run.options.slots = slot_answer(value);
          if (run.options.slots == 0) usage(run);
        }
        break;
      } else {
        usage(run);
      }
    }
  }
  return args.subspan(next);
}

void run_command(RunState& run, std::span<const std::string> args) {
  args = take_options(run, args);
  if (args.size() < 2) usage(run);
  const std::string& library_name = args[1];
  build_name_list(run, args.subspan(2));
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
