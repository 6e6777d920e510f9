#include "datautil/commands/command.h"

#include "datautil/commands/listing_commands.h"

namespace datautil {

std::span<const CommandEntry> command_table() {
  static constexpr CommandEntry kCommands[] = {
      {"files", "list the file names of the drives (choice 1)", "datautil files AB",
       declare_files, run_files},
      {"dict", "list the dictionary of a data set, numbered (choice 2)", "datautil dict A:CNTY80",
       declare_dict, run_dict},
  };
  return kCommands;
}

}  // namespace datautil
