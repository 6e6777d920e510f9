// The commands between data sets and CSV files:
//   `export DATASET [CSVFILE] [--flags] [SELECTION]` writes the records as
//   CSV, to standard output when CSVFILE is absent or "-";
//   `import CSVFILE DATASET [--separator=C] [--decimal-comma]
//   [--code-column=NAME] [--items=NAME,...] [--code-width=N]
//   [--missing=VALUE[:FLAG]] [--sort]` makes the data set from a CSV ("-":
//   standard input), read in the shape the options give (import_rows.h), and
//   prints its count line.
// CSV files are host paths; data sets are datautil names.
#pragma once

#include "datautil/commands/command.h"

namespace datautil {

void declare_export(CLI::App& command, ExportWords& words);
void run_export(Shell& shell, const ExportWords& words);

void declare_import(CLI::App& command, ImportWords& words);
void run_import(Shell& shell, const ImportWords& words);

}  // namespace datautil
