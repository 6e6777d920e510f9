// The commands of the combining requests: `combine IN1 IN2 OUTPUT
// [--items=F:N,...]` and `merge DATAFILE OUTPUT GEOREF`.
#pragma once

#include "datautil/commands/command.h"

namespace datautil {

void declare_combine(CLI::App& command, CombineWords& words);
// The output data set as the combine writes it; the count line. Without
// --items all items of input 1, then all of input 2.
void run_combine_command(Shell& shell, const CombineWords& words);

void declare_merge(CLI::App& command, MergeWords& words);
// The names output file as the merge writes it; the count line.
void run_merge_command(Shell& shell, const MergeWords& words);

}  // namespace datautil
