// The entry dialogue: a new area-code specification typed entry by entry
// in the three forms (range, single area, pattern).
#pragma once

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/range_table.h"

namespace datautil {

// "THE AREA CODES SELECTED ARE NOW THE CURRENT SPECIFICATIONS.", "HIT RETURN
// TO CONTINUE." and an empty line.
void closing_notice(Shell& shell);

// Replaces the specification with the entries typed until "END", or with the
// codes of the input data file that match a pattern typed first (the data
// file is open as InputFile::data_set() at its first record, and is so again
// afterwards). There is no cancel: the old specification is gone at once.
void enter_new_specifications(Shell& shell, RangeTable& table, const DataSetState& data);

}  // namespace datautil
