// The master menu as it appears in a transcript, for end-to-end tests.
#pragma once

#include <string>

namespace testsupport {

// A clear screen (form feed) and the whole menu, up to its empty line.
inline const std::string kMasterMenu =
    "\fMASTER MENU\n"
    "---------------------------------------------------------------\n"
    "1. LIST FILE NAMES\n"
    "2. LIST DATA DICTIONARY FOR A DATA FILE\n"
    "3. LIST DATA FROM A DATA FILE\n"
    "4. PRODUCE A SUBSET OF A DATA FILE (VERTICAL AND/OR HORIZONTAL)\n"
    "5. COMBINE TWO INPUT FILES INTO ONE OUTPUT FILE (VERTICAL)\n"
    "6. PRODUCE COPY OF FILE WITH AREA NAMES AND CODES ADDED.\n"
    "7. FINISHED WITH UTILITY PROGRAM\n"
    "---------------------------------------------------------------\n"
    "\n";

// The menu answered with `number` at "ENTER NUMBER : ".
inline std::string menu_choice(const std::string& number) {
  return kMasterMenu + "ENTER NUMBER : " + number + "\n";
}

}  // namespace testsupport
