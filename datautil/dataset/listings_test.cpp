/*
 * Checks the layout of the file name listing: padded names, columns, sorting and the break after
 * six names.
 */
#include "datautil/dataset/listings.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

using FileNames = ShellFixture;

TEST_F(FileNames, SixNamesALineInCodeOrder) {
  for (const char* name : {"A:ZETA.TXT", "A:POP80.TXT", "A:POP80.DCT", "A:NOEXT", "A:B.C", "A:SPECS.SPC",
                           "A:COUNTYNA.MES", "A:AB.TXT"})
    disk.put(name, "");
  // The empty reply answers the closing prompt.
  replies({"a", ""});
  list_file_names(shell);
  // The last line is not full, so it keeps the blank after its last name.
  EXPECT_EQ(console.out,
            "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : a\n"
            "AB      .TXT B       .C   COUNTYNA.MES NOEXT        POP80   .DCT POP80   .TXT\n"
            "SPECS   .SPC ZETA    .TXT \n\n"
            "HIT RETURN TO CONTINUE? \n");
}

}  // namespace
}  // namespace datautil
