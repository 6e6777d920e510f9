// The job of the vertical combine: what its dialogue gathered, run. The
// master menu's request runs the dialogue and then the job; a one-line
// command builds the same job from its words and runs it.
#pragma once

#include <string>

#include "datautil/combine/combine_input.h"
#include "datautil/combine/output_items.h"
#include "datautil/dataset/data_set_name.h"
#include "datautil/dataset/output_files.h"
#include "datautil/files/error_codes.h"
#include "datautil/shell/shell.h"

namespace datautil {

// The combine as its dialogue or command gathers it: the two input data
// sets, the output data set and the output items.
struct CombineJob {
  DataSetName input1;
  DataSetName input2;
  DataSetName output;
  OutputItemList items;  // in output order
};

// How the job ended, for the dialogue and the command to tell in their
// own words.
struct CombineEnd {
  enum Kind { kDone, kNotCreated, kMismatch, kIncomplete };
  Kind kind = kDone;
  long count = 0;           // kDone: the combined records
  ErrorCode error = kOk;    // kNotCreated: why the data file was not created
  int incomplete = 0;       // kIncomplete: the input (0 or 1)
  std::string id1, id2;     // kMismatch: the IDs of the two records (empty for an input that ended)
};

// Writes the chosen names into the output dictionary and closes it, creates
// the output data file and pairs the records; all files closed, the count
// with " RECORDS OUTPUT". Every end but kDone drops the output data set:
// what held its names keeps them.
// Before the job both inputs are open with their dictionaries loaded (the
// job's input1 as `input1`, input2 as `input2`) and `output` (a data set
// written names first) has created its dictionary.
CombineEnd run_combine(Shell& shell, const CombineJob& job, CombineInput& input1, CombineInput& input2,
                       OutputFiles& output);

// What the menu shows after the job: the write-protect notice; or the match
// failure line, and for a mismatch and an incomplete record "OUTPUT FILE : "
// + the base name + " DELETED."; then "HIT RETURN TO CONTINUE." (but after
// the write-protect notice).
void show_combine_end(Shell& shell, const CombineJob& job, const CombineEnd& end);

}  // namespace datautil
