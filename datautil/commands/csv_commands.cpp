#include "datautil/commands/csv_commands.h"

#include <CLI/CLI.hpp>

#include <cstring>
#include <memory>
#include <string>

#include "datautil/commands/command_failed.h"
#include "datautil/csv/csv_files.h"
#include "datautil/csv/csv_jobs.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/subset/chosen_items.h"

namespace datautil {
namespace {

// A CSV file as messages name it.
std::string shown_path(const std::string& path) {
  return path == kStandardStream ? "standard input" : path;
}

std::string with_reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

void refuse_extension(const std::string& base) {
  if (has_extension(base)) fail(base, "a data set name takes no extension");
}

// Opens the data set `base` as kInputDataFile with its dictionary in `names`.
void open_data_set(Shell& shell, const std::string& base, ItemNameTable& names) {
  refuse_extension(base);
  const OpenedDataSet opened = open_data_set_files(shell, base, kInputDataFile);
  if (!opened.data)
    fail(base, opened.data.error == kFileNotFound ? "data file not found" : plain_error(opened.data.error));
  if (!opened.dictionary)
    fail(base, opened.dictionary.error == kFileNotFound ? "dictionary not found" : plain_error(opened.dictionary.error));
  const bool fits = load_dictionary(shell, kDictionaryFile, names);
  shell.files.close(kDictionaryFile);
  if (!fits) fail(base, "more than 32 items in dictionary");
}

}  // namespace

void declare_export(CLI::App& command, CommandWords& words) {
  command.add_option("DATASET", words.names[0], "the data set (A:CNTY80)")->required()->type_name("");
  command.add_option("CSVFILE", words.names[1], "the CSV file to write (a host path; - or none: standard output)")
      ->type_name("");
  command.add_flag("--flags", words.flags, "a column of each item's flags after its values");
  declare_selection(command, words.selection);
}

void run_export(Shell& shell, const CommandWords& words) {
  ErrorTrap::Routine routine(shell.trap, "EXPORT");
  const std::string& base = words.names[0];
  const std::string path = words.names[1].empty() ? std::string(kStandardStream) : words.names[1];
  ItemNameTable names;
  open_data_set(shell, base, names);
  const ChosenItems items = chosen_items(ItemSelection{}, names.count);

  int error = 0;
  const std::unique_ptr<CsvOutputFile> file = CsvOutputFile::create(path, error);
  if (!file) fail(path, with_reason("cannot create", error));
  CsvOutput out(*file);
  try {
    export_records(shell, names, nullptr, items, words.flags, out);
    if (const int failed = file->commit(); failed != 0) throw CsvWriteFailed{failed};
  } catch (const CsvWriteFailed& failed) {
    if (file->is_standard_output()) throw CommandFailed{"write error on standard output"};
    fail(path, with_reason("cannot write", failed.error));
  }
}

void declare_import(CLI::App& command, CommandWords& words) {
  command.add_option("CSVFILE", words.names[0], "the CSV file to read (a host path; -: standard input)")
      ->required()
      ->type_name("");
  command.add_option("DATASET", words.names[1], "the data set to make (A:CNTY80)")->required()->type_name("");
}

void run_import(Shell& shell, const CommandWords& words) {
  const std::string& path = words.names[0];
  const std::string& base = words.names[1];
  refuse_extension(base);
  int error = 0;
  const std::unique_ptr<CsvInputFile> file = CsvInputFile::open(path, error);
  if (!file) fail(shown_path(path), with_reason("cannot open", error));

  const ImportResult result = import_data_set(shell, *file, base);
  if (result.create_error != kOk) fail(base, plain_error(result.create_error));
  if (result.fault.set) {
    std::string where = shown_path(path);
    if (result.fault.line > 0) where += ":" + std::to_string(result.fault.line);
    std::string what = result.fault.what;
    if (result.fault.column > 0) what = "column " + std::to_string(result.fault.column) + ": " + what;
    fail(where, what);
  }
  if (!result.header) fail(shown_path(path), "no header row");
  shell.screen.integer(result.records);
  shell.screen.text(" RECORDS PLACED IN OUTPUT FILE : ");
  shell.screen.text(base + ".TXT");
  shell.screen.end_line();
}

}  // namespace datautil
