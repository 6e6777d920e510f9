// The three files of the area names merge and the dialogues that name them.
#pragma once

#include <string>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/dataset/output_files.h"
#include "datautil/shell/shell.h"

namespace datautil {

// Asks for the data file ("OUTPUT RECORD." and an empty line before each
// question) until base name + ".TXT" is open as InputFile::names_data(); the missing
// data file dialogue may cancel (ReturnToMenu). Returns the data file's
// specification.
std::string open_names_data_file(Shell& shell);

// The checks of the names output's name before its create: a period in it
// (kHasExtension), or the data file `data_file` itself (kNamesAnInput: a
// name of 9 to 11 characters fills the extension positions).
OutputName check_names_output(Shell& shell, std::string_view output, std::string_view data_file);
// The checks of the reference file's name (without ".TXT") before its open:
// a period in it, or the names output `output`, open and still empty.
OutputName check_reference_name(Shell& shell, std::string_view reference, std::string_view output);

// Asks for the names output file until `output` (a single file) is created
// under the name as typed. A name with a period gets the extension notice; a
// refused name and the data file's own name are asked again. Returns false
// after the write-protect notice when the disk refused.
bool create_names_output_file(Shell& shell, const std::string& data_file, OutputFiles& output);

// Asks for the geographic reference file until base name + ".TXT" is open
// as InputFile::reference(); there is no cancel. The output file is refused.
// Returns the reference file's specification.
std::string open_reference_file(Shell& shell, const std::string& output);

}  // namespace datautil
