// Choice 6 of the master menu: a presentation copy of a data file in which
// every record is preceded by the matching record of a geographic reference
// file (area names and further codes). The copy is a plain text file named
// exactly as typed, not a data set.
#pragma once

#include "datautil/shell/shell.h"

namespace datautil {

// Runs the request to one of its ends; a cancel throws ReturnToMenu.
void area_names_merge(Shell& shell);

}  // namespace datautil
