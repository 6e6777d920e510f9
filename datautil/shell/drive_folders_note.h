// What the program says when it starts in a folder that holds no drive
// folder: a line on standard error, and a note on its first screen.
#pragma once

#include <string>
#include <string_view>

namespace datautil {

inline constexpr std::string_view kNoDriveFoldersScreenNote =
    "NO DRIVE FOLDERS HERE. DRIVE A: IS THE FOLDER A OF THE FOLDER DATAUTIL STARTS IN.";

// The standard error line, with its line end; it names `samples`, the folder
// of the installed sample diskettes, when that is not empty.
std::string no_drive_folders_line(std::string_view samples);

// The folder of the installed sample diskettes when the running program is
// an installed one (the samples stand where the install puts them beside
// it); empty when it runs from anywhere else, its build tree included.
std::string installed_samples();

}  // namespace datautil
