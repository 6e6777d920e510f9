// One input data set of the combine: its data file held open for reading,
// its dictionary loaded, and the record last read from it.
#pragma once

#include <string>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"

namespace datautil {

struct CombineInput {
  InputFile file;         // its data file: InputFile::data_set() or second_data_set()
  std::string base_name;  // as typed
  ItemNameTable items;
  Record record;          // the record last read; empty ID until one is read
};

// Asks for the base name with `prompt` until base name + ".TXT" is open as
// input.file and its dictionary (at most 32 names) is loaded. A name with a
// period gets the extension prompt; a missing or refused data file, a
// missing dictionary and a dictionary of more than 32 names get their
// retry-or-cancel dialogues. With `empty_cancels`, an empty reply ends the
// request. Throws ReturnToMenu on a cancel.
void open_combine_input(Shell& shell, CombineInput& input, std::string_view prompt, bool empty_cancels);

}  // namespace datautil
