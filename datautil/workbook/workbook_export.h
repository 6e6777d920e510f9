// A data set's records as a workbook: a worksheet named as the data set's
// base name with the header row of the CSV export (bold, frozen) and one
// row a record, in file order: the code as a text cell (leading zeros
// kept), each chosen item's value as a number cell, or as a text cell of
// its exact decimal when it has more than the 15 significant digits that a
// spreadsheet holds, and with flags each item's flag as a number cell after
// it. A second worksheet "items" holds each chosen item's number and name.
#pragma once

#include <string>
#include <string_view>

#include "datautil/shell/shell.h"
#include "datautil/subset/record_jobs.h"
#include "datautil/workbook/workbook_file.h"

namespace datautil {

// More records than a worksheet holds below its header row.
struct WorkbookTooLong {};

// The significant digits that a number cell keeps.
constexpr int kCellDigits = 15;

// A value for a cell: a number when its exact decimal `text` (the CSV form)
// has at most 15 significant digits.
struct CellValue {
  bool is_number = false;
  double number = 0;
};
CellValue cell_value(std::string_view text);

// Writes the records that `job` takes into `book` as above, through the
// record pass. What the pass found. WorkbookTooLong when they do not fit.
RecordPassResult export_workbook(Shell& shell, const RecordJob& job, bool flags, WorkbookFile& book);

}  // namespace datautil
