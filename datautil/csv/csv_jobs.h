// The two jobs between data sets and CSV, once their names are known and
// their files opened: the export of the records of an open data set, and
// the import of CSV rows into a new data set.
#pragma once

#include <string_view>

#include "datautil/csv/csv_output.h"
#include "datautil/csv/csv_reader.h"
#include "datautil/csv/import_rows.h"
#include "datautil/dataset/data_set.h"
#include "datautil/dataset/output_files.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/range_table.h"
#include "datautil/subset/record_jobs.h"
#include "datautil/subset/record_pass.h"

namespace datautil {

// Writes the header and a row for every record that the record pass of
// `job` takes (as a subset's job takes them), with the chosen items (and
// their flags) to `out`, and flushes it. What the pass found.
// CsvWriteFailed when `out` fails.
RecordPassResult export_records(Shell& shell, const RecordJob& job, bool flags, CsvOutput& out);

struct ImportResult {
  CsvFault fault;       // the broken rule; nothing is put in place then
  bool header = false;  // false when the CSV holds no row at all
  long records = 0;
  Opened dictionary;    // the create of the dictionary, once the CSV was read
};

// Reads the CSV rows of `source`, read as `options` say, into the data set
// `output` (written records first, its data file created): the records in
// CSV order (in code order with options.sort), the data file
// closed, then the dictionary created and written with the item names, which
// puts the data set in place. After a fault or a CSV of no rows nothing more
// is written; on a refused dictionary nothing is written and the waiting
// data file is dropped.
ImportResult import_data_set(Shell& shell, ByteSource& source, OutputFiles& output,
                             const ImportOptions& options = {});

}  // namespace datautil
