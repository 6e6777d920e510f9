// One-line commands: `datautil COMMAND ARGUMENT...` runs one request without
// the menu. Each command reads its command line into words of its own type
// (below), builds from them the job that the request's dialogue would
// gather, and runs the same job.
//
// To add a command: give it a words struct here, write its declare and run
// functions (declare names the words on the parser, run builds the job from
// them and runs it) and put an entry for it in command_table().
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "datautil/commands/selection.h"
#include "datautil/csv/import_rows.h"
#include "datautil/shell/shell.h"

namespace CLI {
class App;
}

namespace datautil {

// `files [DRIVES]`.
struct FilesWords {
  std::string drives = "AB";  // drive letters, blanks, commas and colons between them allowed
};

// `dict DATASET`.
struct DictWords {
  std::string data_set;
};

// `list DATASET [SELECTION]`.
struct ListWords {
  std::string data_set;
  SelectionWords selection;
};

// `subset DATASET OUTPUT [SELECTION] [--replace]`.
struct SubsetWords {
  std::string data_set;
  std::string output;
  SelectionWords selection;
  bool replace = false;
};

// `combine IN1 IN2 OUTPUT [--items=F:N,...] [--replace]`.
struct CombineWords {
  std::string input1;
  std::string input2;
  std::string output;
  std::optional<std::string> items;
  bool replace = false;
};

// `merge DATAFILE OUTPUT GEOREF [--replace]`.
struct MergeWords {
  std::string data_file;
  std::string output;
  std::string reference;
  bool replace = false;
};

// `export DATASET [FILE] [--flags] [SELECTION] [--replace]`.
struct ExportWords {
  std::string data_set;
  std::string file;  // a host path; empty or "-": standard output
  bool flags = false;
  SelectionWords selection;
  bool replace = false;
};

// `import CSVFILE DATASET [--replace]` and the options that say how the CSV
// is written.
struct ImportWords {
  std::string file;    // a host path; "-": standard input
  std::string output;  // the data set to make
  bool replace = false;
  ImportOptions shape;  // how the CSV is written
};

// One command of a command line: its words, bound to its parser, and its run.
class Command {
 public:
  virtual ~Command() = default;
  // Names the words on the command's parser.
  virtual void declare(CLI::App& command) = 0;
  // Runs the request on `shell` (see command_shell.h): its results on
  // standard output. Where a dialogue would refuse, it throws CommandFailed
  // (a job that writes runs inside writing(), data_set_words.h). A notice
  // that the request gives and goes on with is kept in the shell and
  // reported after it as a warning.
  virtual void run(Shell& shell) const = 0;
  // The data set that such a notice concerns (empty: none named).
  virtual std::string warned_name() const = 0;
};

// The command of words `Words`, declared by `Declare` and run by `Run`.
template <class Words, void (*Declare)(CLI::App&, Words&), void (*Run)(Shell&, const Words&)>
class CommandOf final : public Command {
 public:
  void declare(CLI::App& command) override { Declare(command, words); }
  void run(Shell& shell) const override { Run(shell, words); }
  std::string warned_name() const override {
    if constexpr (requires { words.data_set; }) return words.data_set;
    return {};
  }
  Words words;
};

template <class Words, void (*Declare)(CLI::App&, Words&), void (*Run)(Shell&, const Words&)>
std::unique_ptr<Command> make_command() {
  return std::make_unique<CommandOf<Words, Declare, Run>>();
}

struct CommandEntry {
  const char* name;
  const char* summary;  // one line for `datautil --help`
  const char* example;  // shown by `datautil COMMAND --help`
  std::unique_ptr<Command> (*make)();
};

// Every command, in the order `datautil --help` lists them.
std::span<const CommandEntry> command_table();

}  // namespace datautil
