// Spec files: a specification stored between runs, one entry per line, both
// codes in double quotes with a comma between ("01001","01009" CR LF). The
// name is typed in full; no extension is added.
#pragma once

#include <initializer_list>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/range_table.h"

namespace datautil {

// Reads the entries of the spec file open as InputFile::spec() into `table` and
// closes it. False, with no entries and slot 1 as it was, when the file is
// not valid: more than 278 entries, a last entry without its end code, or
// entries that are not ascending by the rules of the entry dialogue.
bool read_spec_file(Shell& shell, RangeTable& table);

// Choice 3 of the specification menu. Asks for the file name and loads the
// entries, with the retry-or-cancel dialogue for a missing file (a cancel
// leaves a specification of no entries). A file of more than 278 entries,
// whose last entry has no end code, or whose entries are not ascending, is
// not loaded ("SPEC FILE NOT VALID. NO SPECS INPUT."). Uses file number 3.
void load_specifications(Shell& shell, RangeTable& table);

// Choice 4 of the specification menu. Asks for the file name, warns when the
// file exists (the user may cancel), and writes entries 1 to count. A name
// that is refused, or that names one of the `open_files` of the request, is
// not written. Uses file number 3.
void save_specifications(Shell& shell, const RangeTable& table,
                         std::initializer_list<std::string_view> open_files);

}  // namespace datautil
