// The commands between data sets and CSV files:
//   `export DATASET [CSVFILE] [--flags] [SELECTION]` writes the records as
//   CSV, to standard output when CSVFILE is absent or "-";
//   `import CSVFILE DATASET` makes the data set from a CSV ("-": standard
//   input) and prints its count line.
// CSV files are host paths; data sets are datautil names.
#pragma once

#include "datautil/commands/command.h"

namespace datautil {

void declare_export(CLI::App& command, ExportWords& words);
void run_export(Shell& shell, const ExportWords& words);

void declare_import(CLI::App& command, ImportWords& words);
void run_import(Shell& shell, const ImportWords& words);

}  // namespace datautil
