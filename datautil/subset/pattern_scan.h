// The pattern scan: turns a pattern into single-area entries by reading the
// data file of the request.
#pragma once

#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/range_table.h"

namespace datautil {

// Reads the records of the input data file (open as InputFile::data_set() at its
// first record) in order and stores every code that matches `pattern` as a
// single area, printing it with " SELECTED"; stops early once the file's
// codes have passed what the pattern fixes, or at a 279th match (the notice
// "SPECIFICATION TABLE FULL. ONLY FIRST 278 AREA CODES SELECTED."). Then
// reopens the data file at its first record and prints the count with
// " AREA CODES SELECTED.". A shell that shows no progress gets neither the
// " SELECTED" lines nor the count. False when the table was full.
bool scan_pattern(Shell& shell, RangeTable& table, const DataSetState& data, std::string_view pattern);

// Starts the input data file again at its first record.
void reopen_input_data_file(Shell& shell);

}  // namespace datautil
