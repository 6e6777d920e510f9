// `export DATASET FILE.xlsx`: the records that the export's job takes,
// written as a workbook (workbook/workbook_export.h) at a host path ending
// in ".xlsx" (either case). The library writes the workbook to a scratch
// file of its own; it is then copied into the path's output, which takes
// the path's name whole, as a CSV output does, once it is complete.
#pragma once

#include <string>
#include <string_view>

#include "datautil/shell/shell.h"
#include "datautil/subset/record_jobs.h"

namespace datautil {

bool is_workbook_path(std::string_view path);

// Writes the workbook; a failure throws CommandFailed with nothing put in
// place. What the record pass found.
RecordPassResult write_workbook(Shell& shell, const RecordJob& job, bool flags, const std::string& path);

}  // namespace datautil
