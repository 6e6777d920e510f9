/*
 * Reads the program's command line into either a status to exit with or a command ready to run,
 * and enters the directory given with -C. Unknown commands are caught by a scan of the words
 * before the parser is filled from the command table. Help, version and wrong lines are answered
 * here at once and set the status; a line that names no command leaves both status and command
 * unset.
 */
#include "datautil/commands/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/commands/command_names.h"
#include "datautil/commands/help_format.h"
#include "datautil/commands/shown_name.h"
#include "project_version.h"

namespace datautil {

namespace {

// The flush is part of the test because output may sit in the buffer, and a full disk or closed
// pipe shows only when it is written out.
int print(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fputs("datautil: write error on standard output\n", stderr);
    return 1;
  }
  return 0;
}

int wrong_line(const std::string& message) {
  const std::string text = "datautil: " + shown_name(message) + "\nTry 'datautil --help'.\n";
  std::fputs(text.c_str(), stderr);
  return 2;
}

// The first word of the line that is no option of the program's own (and no
// DIR of -C): the command, if the line names one.
const char* command_word(int argc, const char* const* argv) {
  // For "-C work combine X Y" this skips "-C" and "work" and returns "combine". "--directory=work"
  // is one word, so it is skipped alone. A lone "-" counts as a word, not an option.
  for (int k = 1; k < argc; ++k) {
    const std::string_view word = argv[k];
    if (word == "-C" || word == "--directory") {
      ++k;
      continue;
    }
    if (word.starts_with("-") && word != "-") continue;
    return argv[k];
  }
  return nullptr;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine line;
  CLI::App app("", "datautil");
  app.formatter(help_formatter());
  app.set_help_flag("--help", "show this text (after a command: the command's)");
  app.set_version_flag("--version", std::string("datautil ") + kProjectVersion, "show the program's version");
  std::string directory;
  CLI::Option* enter = app.add_option("-C,--directory", directory, "start in DIR, as if started there");
  enter->type_name("DIR");
  app.require_subcommand(0, 1);
  app.footer("See the manual page datautil(1).");

  // --help and --version of the program stand alone.
  if (argc > 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
    line.status = wrong_line(std::string(argv[1]) + " takes no further arguments: " + argv[2]);
    return line;
  }
  if (const char* word = command_word(argc, argv); word != nullptr && find_command(word) == nullptr) {
    line.status = wrong_line(not_a_command(word));
    return line;
  }

  // Kept in table order, so that an index into the table also finds the command. The parser writes
  // into the words of these objects, which must therefore outlive the parse; the pointers keep
  // them in place when the vector grows.
  std::vector<std::unique_ptr<Command>> commands;
  for (const CommandEntry& entry : command_table()) {
    CLI::App* command = app.add_subcommand(entry.name, entry.summary);
    command->group("Commands");
    command->footer(std::string("Example: ") + entry.example + "\n\nSee the manual page datautil(1).");
    // -C may stand among the command's words.
    command->fallthrough();
    commands.push_back(entry.make());
    commands.back()->declare(*command);
  }

  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Words that were no part of the line still make it wrong.
    if (!app.remaining().empty()) {
      line.status = wrong_line("The following argument was not expected: " + app.remaining().front());
      return line;
    }
    line.status = print(app.help());
    return line;
  } catch (const CLI::CallForVersion& version) {
    line.status = print(std::string(version.what()) + "\n");
    return line;
  } catch (const CLI::ParseError& error) {
    line.status = wrong_line(error.what());
    return line;
  }

  const std::span<const CommandEntry> table = command_table();
  // The parser admits at most one command, so at most one entry matches. The command is moved out
  // only now, after the parse has filled its words.
  for (std::size_t k = 0; k < table.size(); ++k)
    if (app.got_subcommand(table[k].name)) {
      line.entry = &table[k];
      line.command = std::move(commands[k]);
    }
  // Set only when the option was given, so that its absence stays distinct from an empty DIR.
  if (enter->count() > 0) line.directory = directory;
  return line;
}

// An empty result means go on; otherwise it is the exit status.
std::optional<int> enter_directory(const CommandLine& line) {
  if (!line.directory || chdir(line.directory->c_str()) == 0) return std::nullopt;
  // Saved at once, because building the message may change errno.
  const int error = errno;
  const std::string text = "datautil: cannot enter " + shown_name(*line.directory) + ": " + std::strerror(error) + "\n";
  std::fputs(text.c_str(), stderr);
  return 2;
}

}  // namespace datautil
