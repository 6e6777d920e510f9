// The commands of the record pass: `list DATASET [SELECTION]` and
// `subset DATASET OUTPUT [SELECTION]`.
#pragma once

#include "datautil/commands/command.h"

namespace datautil {

void declare_list(CLI::App& command, ListWords& words);
// The table as the data listing shows it, from its heading to its count
// line. Without --items the first six items, as the listing takes them;
// --items may name at most six.
void run_list(Shell& shell, const ListWords& words);

void declare_subset(CLI::App& command, SubsetWords& words);
// The output data set as the subset writes it; the count line.
void run_subset(Shell& shell, const SubsetWords& words);

}  // namespace datautil
