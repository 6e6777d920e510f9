/*
 * Lays out the help texts by overriding parts of the CLI11 formatter. The program itself gets a
 * fixed usage text, while commands keep the library's usage and description. Options and
 * subcommands are both reduced to a name and a meaning and passed to help_entry, which does the
 * alignment and wrapping.
 */
#include "datautil/commands/help_format.h"

#include <CLI/CLI.hpp>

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
    "ends the program. A command runs one request from its words, for scripts.\n"
    "It never replaces an existing output without --replace. Its status: 0 done,\n"
    "3 done with a warning, 1 failed with nothing put in place (one line on\n"
    "standard error), 2 a wrong command line or a fatal error.\n";

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() {
    // Replaces words the library prints by itself, in the usage line and as a section heading.
    label("SUBCOMMAND", "COMMAND");
    label("Positionals", "Arguments");
  }
  // The root's usage and description in the words above; the commands keep
  // the library's own.
  std::string make_usage(const CLI::App* app, std::string name) const override {
    // Only the root parser has no parent. Its text already describes the program, so
    // make_description returns nothing for it.
    if (app->get_parent() == nullptr) return kUsage;
    return CLI::Formatter::make_usage(app, name);
  }
  std::string make_description(const CLI::App* app) const override {
    if (app->get_parent() == nullptr) return "";
    return CLI::Formatter::make_description(app);
  }
  std::string make_subcommand(const CLI::App* sub) const override {
    // Command names are short, so their meanings start at column 12 instead of the default 24.
    return help_entry(sub->get_display_name(true), sub->get_description(), 12);
  }
  // "--codes=LIST  meaning (not with --spec)".
  std::string make_option(const CLI::Option* opt, bool positional) const override {
    std::string name = make_option_name(opt, positional);
    std::string meaning = opt->get_description();
    // Flags take no value and have type size 0, so they show no type; positionals show only their
    // name.
    if (!positional && opt->get_type_size() != 0 && !opt->get_type_name().empty()) {
      // The parser adds a check's words to the type ("N:INT in [1 - 6]"):
      // they go after the meaning.
      std::string type = opt->get_type_name();
      // A colon counts only if a blank follows somewhere after it. "N:INT in [1 - 6]" becomes type
      // N with "(INT in [1 - 6])" after the meaning, while "VALUE[:FLAG]" has no blank and stays
      // whole.
      if (const std::size_t colon = type.find(':');
          colon != std::string::npos && type.find(' ', colon) != std::string::npos) {
        meaning += " (" + type.substr(colon + 1) + ")";
        type.erase(colon);
      }
      // A name with a long form is joined to its value by an equals sign, as in --codes=LIST; one
      // with only a short form gets a blank, as in -C DIR.
      name += (name.rfind("--", 0) == 0 || name.find(",--") != std::string::npos ? "=" : " ") + type;
    }
    for (const CLI::Option* other : opt->get_excludes()) meaning += " (not with " + other->get_name() + ")";
    return help_entry(name, meaning);
  }
};

}  // namespace

std::shared_ptr<CLI::FormatterBase> help_formatter() { return std::make_shared<HelpFormatter>(); }

std::string help_entry(std::string_view name, std::string_view meaning, std::size_t column, std::size_t width) {
  std::string text = "  " + std::string(name);
  // With column 24, a name of up to 20 characters is padded: two blanks before it and at least two
  // after. A longer one gets just two blanks, and its meaning starts further right.
  text += text.size() + 2 <= column ? std::string(column - text.size(), ' ') : std::string(2, ' ');
  std::size_t line_start = 0;
  bool first_word = true;
  for (std::size_t at = 0; at < meaning.size();) {
    if (meaning[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = meaning.find(' ', at);
    if (end == std::string_view::npos) end = meaning.size();
    const std::string_view word = meaning.substr(at, end - at);
    if (!first_word) {
      // The 1 is the blank before the word: at 75 columns a word of four letters still fits in 80
      // and one of five wraps. The first word is never wrapped, and a word too long for a line is
      // left to run over.
      if (text.size() - line_start + 1 + word.size() > width) {
        text += "\n";
        // Set before the indent is added, so the indent counts towards the line's width.
        line_start = text.size();
        text += std::string(column, ' ');
      } else {
        text += ' ';
      }
    }
    text += word;
    first_word = false;
    at = end;
  }
  return text + "\n";
}

}  // namespace datautil
