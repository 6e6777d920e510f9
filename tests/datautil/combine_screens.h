// Screen texts shared by the end-to-end tests of choices 5 and 6, in
// transcript form (each reply echoed after its prompt, then a line end).
#pragma once

#include <string>

#include "tests/datautil/master_menu_text.h"
#include "testsupport/temp_dir.h"

namespace combinetest {

// A prompt answered by `reply`.
inline std::string answered(const std::string& prompt, const std::string& reply) {
  return prompt + reply + "\n";
}

inline std::string choice(const std::string& number) { return testsupport::menu_choice(number); }
inline const std::string kEnd = choice("7");

inline std::string error_line(int code) { return "ERROR  " + std::to_string(code) + " \n"; }
inline const std::string kContinue = answered("HIT RETURN TO CONTINUE.", "");
inline const std::string kInputError = answered("INPUT ERROR. HIT RETURN TO CONTINUE.", "");
inline std::string retry_or_cancel(const std::string& line, const std::string& reply = "") {
  return line + "\n" + answered("HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.", reply);
}
inline std::string missing_data_file(const std::string& reply = "") {
  return retry_or_cancel("DATA FILE NOT AVAILABLE ON DRIVE INDICATED.", reply);
}
inline std::string missing_dictionary(const std::string& reply = "") {
  return retry_or_cancel("DICTIONARY FILE NOT FOUND ON DRIVE INDICATED", reply);
}
inline const std::string kMustDiffer = "OUTPUT FILE MUST DIFFER FROM INPUT FILES.\n";

// Writes the data set `base` (data file and dictionary) as datautil writes
// files; `dictionary` and `records` are lines ended by "\n".
inline void write_data_set(const testsupport::TempDir& disk, const std::string& base, const std::string& dictionary,
                           const std::string& records) {
  disk.write(base + ".DCT", testsupport::as_written(dictionary));
  disk.write(base + ".TXT", testsupport::as_written(records));
}

}  // namespace combinetest
