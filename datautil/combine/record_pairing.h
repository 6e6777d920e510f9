// The record pass of the combine: both inputs read forward in step, each
// pair of records with the same ID written as one combined record.
#pragma once

#include <string_view>

#include "datautil/combine/combine_input.h"
#include "datautil/combine/output_items.h"
#include "datautil/dataset/output_files.h"
#include "datautil/shell/shell.h"

namespace datautil {

// How the pairing ended: both inputs together (kMatched); one input first
// or a pair whose IDs differ (kMismatch); a last record that the data file
// ends inside of (kIncomplete, its notice given).
struct PairingEnd {
  enum Kind { kMatched, kMismatch, kIncomplete };
  Kind kind = kMatched;
  long count = 0;      // combined records written
  int incomplete = 0;  // kIncomplete: the input (0 or 1) it was met in
};

// Pairs the records of `input1` and `input2` by position and writes the
// combined records (the ID of input 1, then the pairs of `items`) to the
// data file of `output`, naming each ID with " MATCHED" when the shell shows
// progress. After a mismatch the inputs hold the two records (an empty ID
// for an input that ended).
PairingEnd pair_records(Shell& shell, CombineInput& input1, CombineInput& input2, const OutputItemList& items,
                        OutputFiles& output);

// "MATCH FAILURE ON INPUT FILES. ID1=" and the ID of input 1, "  ID2=" and
// the ID of input 2.
void match_failure_line(Shell& shell, std::string_view id1, std::string_view id2);

}  // namespace datautil
