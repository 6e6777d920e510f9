#include "datautil/commands/csv_commands.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>

#include <cstring>
#include <memory>
#include <string>

#include "datautil/commands/command_failed.h"
#include "datautil/commands/data_set_words.h"
#include "datautil/commands/selection.h"
#include "datautil/csv/csv_files.h"
#include "datautil/csv/csv_jobs.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/record_pass.h"

namespace datautil {
namespace {

// A CSV file as messages name it.
std::string shown_path(const std::string& path) {
  return path == kStandardStream ? "standard input" : path;
}

std::string with_reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// "FILE:LINE: column C: what", without the parts that do not apply.
void fail_at(const std::string& path, const CsvFault& fault) {
  std::string where = shown_path(path);
  if (fault.line > 0) where += ":" + std::to_string(fault.line);
  std::string what = fault.what;
  if (fault.column > 0) what = "column " + std::to_string(fault.column) + ": " + what;
  fail(where, what);
}

}  // namespace

void declare_export(CLI::App& command, ExportWords& words) {
  command.add_option("DATASET", words.data_set, "the data set (A:CNTY80)")->required()->type_name("");
  command.add_option("CSVFILE", words.file, "the CSV file to write (a host path; - or none: standard output)")
      ->type_name("");
  command.add_flag("--flags", words.flags, "a column of each item's flags after its values");
  declare_selection(command, words.selection);
}

void run_export(Shell& shell, const ExportWords& words) {
  ErrorTrap::Routine routine(shell.trap, "EXPORT");
  const std::string path = words.file.empty() ? std::string(kStandardStream) : words.file;
  DataSetState data;
  data.base_name = words.data_set;
  open_input_words(shell, kInputDataFile, data.base_name, data.items);
  // Without --codes or --spec every record is taken, by the same pass.
  RangeTable ranges;
  apply_specification(shell, words.selection, data, ranges);
  const ChosenItems items = chosen_items(item_selection(words.selection, data.items.count), data.items.count);

  // The CSV would take the place of a file it is written from.
  if (struct stat st {}; path != kStandardStream && ::stat(path.c_str(), &st) == 0) {
    const FileId id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    const DataSetName input(data.base_name);
    if (shell.files.names_file(input.data_file(), id) || shell.files.names_file(input.dictionary(), id))
      fail(path, "output must differ from input files");
  }
  int error = 0;
  const std::unique_ptr<CsvOutputFile> file = CsvOutputFile::create(path, error);
  if (!file) fail(path, with_reason("cannot create", error));
  CsvOutput out(*file);
  RecordPassResult pass;
  try {
    pass = export_records(shell, data.items, ranges, items, words.flags, out);
    if (const int failed = file->commit(); failed != 0) throw CsvWriteFailed{failed};
  } catch (const CsvWriteFailed& failed) {
    if (file->is_standard_output()) throw CommandFailed{"write error on standard output"};
    fail(path, with_reason("cannot write", failed.error));
  }
  // The CSV stands; the warning says that it may lack records.
  out_of_order_warning(shell, pass);
}

void declare_import(CLI::App& command, ImportWords& words) {
  command.add_option("CSVFILE", words.file, "the CSV file to read (a host path; -: standard input)")
      ->required()
      ->type_name("");
  command.add_option("DATASET", words.output, "the data set to make (A:CNTY80)")->required()->type_name("");
}

void run_import(Shell& shell, const ImportWords& words) {
  ErrorTrap::Routine routine(shell.trap, "IMPORT");
  const std::string& path = words.file;
  const std::string& base = words.output;
  check_output_words(shell, base, {});
  int error = 0;
  const std::unique_ptr<CsvInputFile> file = CsvInputFile::open(path, error);
  if (!file) fail(shown_path(path), with_reason("cannot open", error));
  OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
  create_output_words(output, base);

  const ImportResult result = import_data_set(shell, *file, output);
  if (result.fault.set) fail_at(path, result.fault);
  if (!result.header) fail(shown_path(path), "no header row");
  if (!result.dictionary) fail(output.name().dictionary(), plain_error(result.dictionary.error));
  shell.screen.integer(result.records);
  shell.screen.text(" RECORDS PLACED IN OUTPUT FILE : ");
  shell.screen.text(output.name().data_file());
  shell.screen.end_line();
}

}  // namespace datautil
