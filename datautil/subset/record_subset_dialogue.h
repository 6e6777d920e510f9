// The record subset dialogue of data listing and subset output: which
// records to take (the records question and the specification menu), then
// which items (item selection).
#pragma once

#include <initializer_list>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/subset_state.h"

namespace datautil {

// Asks "DO YOU WISH TO SELECT A SUBSET OF RECORDS ? (YES/NO) : "; exactly "N"
// or "n" takes the default specification, any other answer leads to the
// specification menu (use, display, load, save, enter anew, leave). Ends
// with item selection. Choice 6 abandons the request (ReturnToMenu).
//
// The input data set is open (InputFile::data_set() at its first record; it is so
// again when the dialogue returns). `open_files` are the files the request
// has open, which a spec file must not overwrite.
void record_subset_dialogue(Shell& shell, SubsetState& state, const DataSetState& data,
                            std::initializer_list<std::string_view> open_files);

}  // namespace datautil
