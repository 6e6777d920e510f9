// The jobs of data listing and subset output: what the dialogue gathered,
// run. The master menu's requests run their dialogue and then the job; a
// one-line command builds the same job from its words and runs it, so both
// write the same bytes.
#pragma once

#include <string>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/range_table.h"
#include "datautil/subset/record_pass.h"

namespace datautil {

// A listing or a subset. Before its job the input data file is open as
// kInputDataFile at its first record, and for a subset the output data file
// is created as kOutputDataFile (it takes its name with its dictionary).
struct RecordJob {
  std::string input;           // the input data set, as typed
  std::string output;          // a subset's output data set, as typed
  const ItemNameTable& names;  // the input's dictionary
  const RangeTable& ranges;    // the specification
  ChosenItems items;           // the items, in output order
};

// The table of a data listing: heading, rule, a line for each record taken,
// rule, and the count with " RECORDS LISTED". Returns what the pass found
// (whether the data file was out of order is for the caller to report).
RecordPassResult list_records(Shell& shell, const RecordJob& job);

// The records taken, each with the chosen items' pairs, into the output data
// file, which is then closed (flushed); then the count with " RECORDS PLACED
// IN OUTPUT FILE : " and the file's name. Returns what the pass found.
RecordPassResult write_subset_records(Shell& shell, const RecordJob& job);

// Creates the output dictionary and writes the chosen items' names into it,
// which puts the data set in place. The outcome of the create: on a failure
// nothing is written and the waiting data file is dropped.
Opened write_subset_dictionary(Shell& shell, const RecordJob& job);

}  // namespace datautil
