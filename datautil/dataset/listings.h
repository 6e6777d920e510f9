// The two simple listings of the master menu: file names of the drives and
// the dictionary of one data set. Both start below the menu on the same
// screen and end with a prompt that waits for the Enter key.
#pragma once

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"

namespace datautil {

// Asks for the drives ("A" or "a" anywhere in the reply: drive A, then "B"
// or "b": drive B) and lists all file names of each, an empty line after
// each listing. An empty drive gives the error line for kFileNotFound and goes
// on.
void list_file_names(Shell& shell);

// Asks for a data set's base name (kept in state.dictionary_base_name) and
// lists its dictionary, numbered, between two rules; any length, no item
// name table used.
void list_dictionary(Shell& shell, DataSetState& state);

}  // namespace datautil
