// The commands of the two simple listings: `files [DRIVES]` and `dict DATASET`.
#pragma once

#include "datautil/commands/command.h"

namespace datautil {

void declare_files(CLI::App& command, FilesWords& words);
// One line a file: the drive, ":" and the name (A:CNTY80.TXT), in listing
// order, the drives in drive order. A letter other than A to Y, or a drive
// whose folder is missing, fails before anything is listed; an empty drive
// is reported and the others still listed.
void run_files(Shell& shell, const FilesWords& words);

void declare_dict(CLI::App& command, DictWords& words);
// The numbered item names, as the dictionary listing shows them.
void run_dict(Shell& shell, const DictWords& words);

}  // namespace datautil
