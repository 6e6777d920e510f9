/*
 * Reads the command line with CLI11 into a CommandLine: a status to end with, a command to run, or
 * neither, which means the menu. Each entry of the command table declares its words on a
 * subcommand, bound to the one CommandWords of the result, and parsing fills them. Help, version
 * and errors come out of the parser as exceptions and are turned into printed text and a status.
 * The change of folder comes last, once the line is known to be right.
 */
#include "datautil/commands/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "project_version.h"

namespace datautil {

namespace {

constexpr const char* kUsage =
    "Usage: datautil [-C DIR]\n"
    "       datautil [-C DIR] COMMAND ARGUMENT...\n"
    "       datautil --help | --version | COMMAND --help\n"
    "\n"
    "The menu-driven utility for data sets: lists file names, dictionaries and\n"
    "data, makes subsets by area codes and items, combines two data sets and adds\n"
    "area names. Drives A: and B: are the folders A and B of the folder it is\n"
    "started in. Without a command it runs its menu: replies come from the\n"
    "terminal, or one a line from a pipe or a file (transcript mode); choice 7\n"
    "ends the program. A command runs one request from its words, for scripts:\n"
    "status 0 when it did everything, 1 when it failed (one line on standard\n"
    "error), 2 for a wrong command line or a fatal error.\n";

// The root's usage and description in the words above; the commands keep
// the library's own.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() {
    label("SUBCOMMAND", "COMMAND");
      label("Positionals", "Arguments");
  }
  std::string make_usage(const CLI::App* app, std::string name) const override {
    // Only the root has no parent; a subcommand falls through to the library's usage line.
    if (app->get_parent() == nullptr) return kUsage;
    return CLI::Formatter::make_usage(app, name);
  }
  std::string make_description(const CLI::App* app) const override {
    if (app->get_parent() == nullptr) return "";
    return CLI::Formatter::make_description(app) ;
  }
};

int print(const std::string& text) {
  // Flushing here brings out a write error, such as a full disk, while the status can still become
  // 1.
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fputs("datautil: write error on standard output\n", stderr);
    return 1;
  }
  return 0;
}

int wrong_line(const std::string& message) {
  const std::string text = "datautil: " + message + "\nTry 'datautil --help'.\n";
  std::fputs(text.c_str(), stderr);
  return 2;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine line;
  CLI::App app("", "datautil");
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_help_flag("--help", "show this text (after a command: the command's)");
  app.set_version_flag("--version", std::string("datautil ") + kProjectVersion, "show the program's version");
  std::string directory;
  CLI::Option* enter = app.add_option("-C,--directory", directory, "start in DIR, as if started there");
  enter->type_name("DIR");
  // No subcommand is allowed, for the menu, and two on one line are an error.
  app.require_subcommand(0, 1);
  app.footer("See the manual page datautil(1).");

  for (const CommandEntry& entry : command_table()) {
    CLI::App* command = app.add_subcommand(entry.name, entry.summary);
    command->group("Commands");
    command->footer(std::string("Example: ") + entry.example + "\n\nSee the manual page datautil(1).");
    // All commands bind to the same words, but only the one named on the line fills them: names[0]
    // is IN1 after combine and DATAFILE after merge.
    entry.declare(*command, line.words);
  }

  // --help and --version of the program stand alone.
  if (argc > 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
    // "datautil --help subset" ends here with status 2, while "datautil subset --help" goes on to
    // the parser, as only the first word is tested.
    line.status = wrong_line(std::string(argv[1]) + " takes no further arguments: " + argv[2]);
    return line;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Words that were no part of the line still make it wrong.
    if (!app.remaining().empty()) {
      line.status = wrong_line("The following argument was not expected: " + app.remaining().front());
      return line;
    }
    // After a command, CLI11 passes this call on to the chosen subcommand, so the text is that
    // command's help.
    line.status = print(app.help());
    return line;
  } catch (const CLI::CallForVersion& version) {
    line.status = print(std::string(version.what()) + "\n");
    return line;
  } catch (const CLI::ParseError& error) {
    // The help and version exceptions derive from ParseError, so this handler has to come after
    // theirs, or they would end as wrong lines.
    line.status = wrong_line(error.what());
    return line;
  }

  // Without a subcommand nothing matches and `command` stays null.
  for (const CommandEntry& entry : command_table())
    if (app.got_subcommand(entry.name)) line.command = &entry;

  // The count tells whether -C was given at all. Relative paths used after this call start from
  // DIR.
  if (enter->count() > 0 && chdir(directory.c_str()) != 0) {
    const std::string text = "datautil: cannot enter " + directory + ": " + std::strerror(errno) + "\n";
    std::fputs(text.c_str(), stderr);
    line.status = 2;
  }
  return line;
}

}  // namespace datautil
