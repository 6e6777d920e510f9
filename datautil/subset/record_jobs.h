// The jobs of data listing and subset output: what the dialogue gathered,
// run. The master menu's requests run their dialogue and then the job; a
// one-line command builds the same job from its words and runs it, so both
// write the same bytes. Each job is built in one place (listing_job,
// subset_job) from the input data set and the request's selection.
#pragma once

#include "datautil/dataset/data_set.h"
#include "datautil/dataset/data_set_name.h"
#include "datautil/dataset/output_files.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/range_table.h"
#include "datautil/subset/record_pass.h"
#include "datautil/subset/subset_state.h"

namespace datautil {

// A listing or a subset: its input data set (open for reading at its first
// record when the job runs), the input's dictionary, the specification and
// the items in output order.
struct RecordJob {
  DataSetName input;
  ItemNameTable names;
  RangeTable ranges;
  ChosenItems items;
  // A listing of more than six chosen items lists the first six: true when
  // the job was cut so.
  bool cut_to_listing_limit = false;
};

// The job of a request on `data` (its dictionary loaded) with the
// specification and item selection of `state`.
RecordJob record_job(const DataSetState& data, const SubsetState& state);
// The same for a data listing: at most the first six items.
RecordJob listing_job(const DataSetState& data, const SubsetState& state);

// The table of a data listing: heading, rule, a line for each record taken,
// rule, and the count with " RECORDS LISTED". Returns what the pass found
// (whether the data file was out of order is for the caller to report).
RecordPassResult list_records(Shell& shell, const RecordJob& job);

// The records taken, each with the chosen items' pairs, into the data file
// of `output` (a data set written records first, created), which is then
// closed (flushed); then the count with " RECORDS PLACED IN OUTPUT FILE : "
// and the file's name. Returns what the pass found.
RecordPassResult write_subset_records(Shell& shell, const RecordJob& job, OutputFiles& output);

// Writes the chosen items' names as the dictionary of `output`, which puts
// the data set in place. The outcome of the dictionary's create: on a
// failure nothing is written and the waiting data file is dropped.
Opened write_subset_dictionary(const RecordJob& job, OutputFiles& output);

// What a subset did: what its pass found and the outcome of its
// dictionary's create.
struct SubsetEnd {
  RecordPassResult pass;
  Opened dictionary;
};

// The whole subset: its records and count line, the warning of a data file
// out of order (a notice), `between` (the dialogue's pause; null for a
// command), then its dictionary, which puts the data set in place.
SubsetEnd run_subset_job(Shell& shell, const RecordJob& job, OutputFiles& output, void (*between)(Shell&));

}  // namespace datautil
