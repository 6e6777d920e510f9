// A fixture disk for running tev as a whole process on library files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"
#include "testsupport/library_builder.h"

namespace tevtest {

using testsupport::RunResult;

class TevTest : public ::testing::Test {
 protected:
  RunResult tev(const std::vector<std::string>& args, const std::string& input = "") {
    return testsupport::run_tev(disk.path(), args, input);
  }
  // The slot prompt as it shows without a terminal: prompt, echo, CR LF.
  static std::string prompt(const std::string& echo) { return "Number of slots to allocate: " + echo + "\r\n"; }

  testsupport::TempDir disk;
};

// Slot k's 32 bytes of a library file.
inline std::string slot_bytes(const std::string& library, std::size_t k) { return library.substr(k * 32, 32); }

}  // namespace tevtest
