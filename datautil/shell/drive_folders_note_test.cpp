/*
 * Checks the exact standard error line with and without a sample folder, and that a program
 * running outside an install finds no samples.
 */
#include "datautil/shell/drive_folders_note.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

TEST(DriveFoldersNote, TheErrorLineNamesTheSampleDiskettesOnlyWhenInstalled) {
  const std::string plain = "datautil: no drive folders here; drive A: is the folder A of the folder datautil starts in";
  // An empty folder name drops the whole samples part, separator included.
  EXPECT_EQ(no_drive_folders_line(""), plain + "\n");
  EXPECT_EQ(no_drive_folders_line("/usr/share/doc/x/examples"),
            plain + "; sample diskettes: /usr/share/doc/x/examples\n");
  // The test program is not the installed datautil.
  EXPECT_EQ(installed_samples(), "");
}

}  // namespace
}  // namespace datautil
