// The three files of the area names merge and the dialogues that name them.
#pragma once

#include <string>

#include "datautil/dataset/output_files.h"
#include "datautil/shell/shell.h"

namespace datautil {

// Asks for the data file ("OUTPUT RECORD." and an empty line before each
// question) until base name + ".TXT" is open as InputFile::names_data(); the missing
// data file dialogue may cancel (ReturnToMenu). Returns the data file's
// specification.
std::string open_names_data_file(Shell& shell);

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
