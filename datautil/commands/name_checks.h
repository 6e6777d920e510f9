// The checks a command makes on its names before it reads any input: every
// drive it names is there, a CSV path is a host path, and no existing output
// is replaced without --replace. Each fails the command (CommandFailed)
// naming the name.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "datautil/shell/shell.h"

namespace CLI {
class App;
}

namespace datautil {

// Declares --replace on `command`, bound to `replace`.
void declare_replace(CLI::App& command, bool& replace);

// The drive letter of a datautil name ("a:cnty80": 'A'), when it names one
// of A to Y.
std::optional<char> drive_of(std::string_view name);

// "no drive A: here (the folder A of DIR; -C DIR starts elsewhere)", with
// DIR the folder the command runs in.
std::string no_drive_words(char drive);

// Fails on the first of `names` whose drive folder is missing ("A:CNTY80: no
// drive A: here (...)"); empty names and names without a drive pass.
void check_drives(Shell& shell, std::initializer_list<std::string_view> names);

// Fails on a CSV path that looks like a datautil name (A:CNTY80.CSV): CSV
// files are host paths.
void check_csv_path(const std::string& path);

// Without `replace`, fails when either file of the output data set `name` is
// there ("B:WEST: data set exists (--replace replaces it)").
void check_new_data_set(Shell& shell, const std::string& name, bool replace);

// The same for an output file named as typed (the names merge's output).
void check_new_file(Shell& shell, const std::string& name, bool replace);

// The same for a CSV or workbook path: only a regular file (or a link to
// one) is replaced; a FIFO or a device is written as it is.
void check_new_csv(Shell& shell, const std::string& path, bool replace);

}  // namespace datautil
