// The job of the vertical combine: what its dialogue gathered, run. The
// master menu's request runs the dialogue and then the job; a one-line
// command builds the same job from its words and runs it.
#pragma once

#include <string>

#include "datautil/combine/combine_input.h"
#include "datautil/combine/output_items.h"
#include "datautil/dataset/output_files.h"
#include "datautil/files/error_codes.h"
#include "datautil/shell/shell.h"

namespace datautil {

// Before the job both inputs are open with their dictionaries loaded and the
// output (a data set written names first) has created its dictionary.
struct CombineJob {
  CombineInput& input1;
  CombineInput& input2;
  std::string output;    // the output data set, as typed
  OutputItemList items;  // in output order
};

struct CombineEnd {
  enum Kind { kDone, kNotCreated, kMismatch, kIncomplete };
  Kind kind = kDone;
  long count = 0;           // kDone: the combined records
  ErrorCode error = kOk;    // kNotCreated: why the data file was not created
  int incomplete = 0;       // kIncomplete: the input (0 or 1)
};

// Writes the chosen names into the output dictionary and closes it, creates
// the output data file and pairs the records; all files closed, the count
// with " RECORDS OUTPUT". Every end but kDone drops the output data set:
// what held its names keeps them.
CombineEnd run_combine(Shell& shell, CombineJob& job, OutputFiles& output);

// What the menu shows after the job: the write-protect notice; or the match
// failure line, and for a mismatch and an incomplete record "OUTPUT FILE : "
// + the base name + " DELETED."; then "HIT RETURN TO CONTINUE." (but after
// the write-protect notice).
void show_combine_end(Shell& shell, const CombineJob& job, const CombineEnd& end);

}  // namespace datautil
