// Choice 5 of the master menu: the vertical combine. Two data sets that hold
// records for the same areas in the same order become one output data set
// whose records carry items of both, in an order the user chooses. Records
// are paired by position and must carry the same ID; any failure to pair up
// deletes the output data set. Inputs are read forward once, one record at a
// time.
#pragma once

#include "datautil/shell/shell.h"

namespace datautil {

// Runs the request to one of its ends; a cancel throws ReturnToMenu.
void vertical_combine(Shell& shell);

}  // namespace datautil
