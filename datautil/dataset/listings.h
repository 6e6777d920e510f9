// The two simple listings of the master menu: file names of the drives and
// the dictionary of one data set. Both start below the menu on the same
// screen and end with a prompt that waits for the Enter key. Each is a
// dialogue that gathers its job and the job that lists; a one-line command
// builds the same job from its words.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"

namespace datautil {

// The drives that the file-name listing lists, A first.
struct FileNamesJob {
  bool drive_a = false;
  bool drive_b = false;
};

// The drives that a reply names: "A" or "a" anywhere in it drive A, "B" or
// "b" drive B.
FileNamesJob file_names_job(std::string_view drives);

// A name as the file-name listing shows it: 8 name positions, "." (a blank
// when there is no extension), 3 extension positions.
using ListedName = std::array<char, 12>;

// The names of the drive's files that match `pattern`, as the listing shows
// them, in code order; none when none matches (the files layer reported it).
std::vector<ListedName> listed_names(Shell& shell, std::string_view pattern);

// Asks for the drives and lists all file names of each, an empty line after
// each listing. An empty drive gives the error line for kFileNotFound and goes
// on.
void list_file_names(Shell& shell);

// The data set whose dictionary is listed, as typed.
struct DictionaryJob {
  std::string base_name;
};

// Opens base name + ".DCT" as kDictionaryFile: the outcome of the open.
Opened open_dictionary_file(Shell& shell, std::string_view base_name);

// Prints the numbered names of the dictionary open as kDictionaryFile, one a
// line, any length, no item name table used; then closes it.
void list_dictionary_names(Shell& shell);

// Asks for a data set's base name (kept in state.dictionary_base_name) until
// its dictionary is open, and lists it, numbered, between two rules.
void list_dictionary(Shell& shell, DataSetState& state);

}  // namespace datautil
