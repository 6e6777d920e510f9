// The state of one run: everything a command works on lives here for the
// whole run and is passed to the commands explicitly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tev/console.h"
#include "tev/directory_image.h"
#include "tev/host_files.h"
#include "tev/name_match.h"
#include "tev/output.h"

namespace tev {

inline constexpr std::size_t kMaxFileNames = 256;

// One file name of the command line, as typed, with its found mark and the
// slot form it selects members by.
struct NameEntry {
  std::string name;
  bool found = false;
  bool pattern = false;  // a name holding "*" or "?"
  NameForm form{};       // its slot form, or its pattern's
};

// The options before the command letter.
struct RunOptions {
  std::string output_folder;       // -C: e writes its files there ("" for the current folder)
  bool to_standard_output = false;  // -O: e writes the members' bytes to standard output
  unsigned slots = 0;               // -s: the slot prompt's answer (4 to 256), 0 to ask
  bool expand = false;              // -x: e and p expand squeezed members
};

struct RunState {
  RunState(Output& out, Console& console, FileSystem& files, ByteSink* standard_error = nullptr);

  Output& out;          // standard output: every message (standard error for e with -O)
  ByteSink* standard_error;  // where the messages go while standard output carries members
  Console& console;     // slot prompt and printed members
  FileSystem& files;
  DirectoryImage directory;
  std::vector<NameEntry> names;  // the file-name list, at most kMaxFileNames
  RunOptions options;
  std::uint16_t error_count = 0;
  std::vector<std::uint8_t> copy_buffer;  // the one bulk buffer for member data
};

}  // namespace tev
