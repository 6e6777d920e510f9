#include "tev/command_line.h"

#include "tev/commands.h"
#include "tev/name_list.h"
#include "tev/run_end.h"

namespace tev {

namespace {

void run_command(RunState& run, std::span<const std::string> args) {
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
  run_command(run, args);
  if (!run.out.flush()) fatal(run, "write error (stdout)");
  return run.error_count > 0 ? 1 : 0;
}

}  // namespace tev
