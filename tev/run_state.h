// The state of one run: everything a command works on lives here for the
// whole run and is passed to the commands explicitly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tev/console.h"
#include "tev/directory_image.h"
#include "tev/host_files.h"
#include "tev/output.h"

namespace tev {

inline constexpr std::size_t kMaxFileNames = 256;

// One file name of the command line, as typed, with its found mark.
struct NameEntry {
  std::string name;
  bool found = false;
};

struct RunState {
  RunState(Output& out, Console& console, FileSystem& files);

  Output& out;          // standard output: every message
  Console& console;     // slot prompt and printed members
  FileSystem& files;
  DirectoryImage directory;
  std::vector<NameEntry> names;  // the file-name list, at most kMaxFileNames
  std::uint16_t error_count = 0;
  std::vector<std::uint8_t> copy_buffer;  // the one bulk buffer for member data
};

}  // namespace tev
