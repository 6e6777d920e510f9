// The record pass of the combine: both inputs read forward in step, each
// pair of records with the same ID written as one combined record.
#pragma once

#include <string_view>

#include "datautil/combine/combine_input.h"
#include "datautil/combine/output_items.h"
#include "datautil/shell/shell.h"

namespace datautil {

// Pairs the records of `input1` and `input2` by position and writes the
// combined records (the ID of input 1, then the pairs of `items`) to the
// open `output_file`, naming each ID with " MATCHED". When both inputs end
// together: the count line " RECORDS OUTPUT". When one ends first or a pair
// differs in its ID: the match failure line; then, as after an incomplete
// last record, the output data set `output_base` is deleted and
// "OUTPUT FILE : " + base name + " DELETED." is shown. Closes all files.
void pair_records(Shell& shell, CombineInput& input1, CombineInput& input2, const OutputItemList& items,
                  int output_file, std::string_view output_base);

}  // namespace datautil
