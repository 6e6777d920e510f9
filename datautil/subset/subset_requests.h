// Master menu choices 3 and 4: the data listing and the subset output. Both
// open an input data set, run the record subset dialogue and make one
// record pass; then return to the master menu.
#pragma once

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/subset_state.h"

namespace datautil {

// "3. LIST DATA FROM A DATA FILE": the records taken, at most six items, as
// a table on the screen.
void list_data(Shell& shell, DataSetState& data, SubsetState& state);

// "4. PRODUCE A SUBSET OF A DATA FILE (VERTICAL AND/OR HORIZONTAL)": the
// records taken, with the chosen items, as a new data set.
void produce_subset(Shell& shell, DataSetState& data, SubsetState& state);

}  // namespace datautil
