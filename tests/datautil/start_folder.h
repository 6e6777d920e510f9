// The folder datautil starts in for an end-to-end test: a temporary folder
// that holds the drive folder B, as a user's start folder holds its drives,
// so that the first screen is the plain menu. The current drive is the
// folder itself; drive A stays not ready.
#pragma once

#include "testsupport/temp_dir.h"

namespace testsupport {

struct StartFolder : TempDir {
  StartFolder() { mkdir("B"); }
};

}  // namespace testsupport
