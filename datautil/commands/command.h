// One-line commands: `datautil COMMAND ARGUMENT...` runs one request without
// the menu. A command reads its words into CommandWords, builds from them
// the job that the request's dialogue would gather, and runs the same job.
//
// To add a command: write its declare and run functions (declare names its
// words on the parser, run builds the job from them and runs it) and put an
// entry for it in command_table().
#pragma once

#include <array>
#include <span>
#include <string>

#include "datautil/commands/selection.h"
#include "datautil/csv/import_rows.h"
#include "datautil/shell/shell.h"

namespace CLI {
class App;
}

namespace datautil {

// The words of one command line after the command's name.
struct CommandWords {
  std::array<std::string, 3> names;  // the plain words in order: data sets, files, drives
  SelectionWords selection;          // --codes, --spec, --items
  bool flags = false;                // --flags
  ImportOptions import;              // import's options of the CSV's shape
};

struct CommandEntry {
  const char* name;
  const char* summary;  // one line for `datautil --help`
  const char* example;  // shown by `datautil COMMAND --help`
  // Names the command's words on its parser, bound to `words`.
  void (*declare)(CLI::App& command, CommandWords& words);
  // Runs the request on `shell` (see command_shell.h): its results on
  // standard output. Where a dialogue would refuse, it throws CommandFailed
  // (a job that writes runs inside writing(), data_set_words.h); a notice
  // that the request gives and goes on with is reported after it, with
  // names[0] before it.
  void (*run)(Shell& shell, const CommandWords& words);
};

// Every command, in the order `datautil --help` lists them.
std::span<const CommandEntry> command_table();

}  // namespace datautil
