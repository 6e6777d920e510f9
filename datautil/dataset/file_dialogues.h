// The dialogues about the files of data sets: names typed without an
// extension, a data file or dictionary that is not there, an output disk that
// is write-protected.
#pragma once

#include <string_view>

#include "datautil/files/error_codes.h"
#include "datautil/shell/shell.h"

namespace datautil {

// "DATA FILE NOT AVAILABLE ON DRIVE INDICATED." and retry-or-cancel.
void missing_data_file_dialogue(Shell& shell);
// "DICTIONARY FILE NOT FOUND ON DRIVE INDICATED" and retry-or-cancel.
void missing_dictionary_dialogue(Shell& shell);

// True when `name` holds a period anywhere.
bool has_extension(std::string_view name);
// "DO NOT USE EXTENSION." then "HIT RETURN TO CONTINUE.".
void extension_notice(Shell& shell);
// "DO NOT USE EXTENSION. HIT RETURN TO CONTINUE.".
void extension_prompt(Shell& shell);

// After a create that failed with `failure`: for kDiskWriteProtect, "DISK TO
// RECEIVE OUTPUT FILE IS WRITE PROTECTED." and "HIT RETURN TO CONTINUE.";
// otherwise nothing.
void write_protect_notice(Shell& shell, ErrorCode failure);

}  // namespace datautil
