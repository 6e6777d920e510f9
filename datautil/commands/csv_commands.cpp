#include "datautil/commands/csv_commands.h"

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

// "what: reason": the host's words when it gave an errno, else the code's.
std::string with_reason(const char* what, const CsvOpenFailure& failure) {
  return std::string(what) + ": " +
         (failure.host_error != 0 ? std::string(std::strerror(failure.host_error)) : plain_error(failure.code));
}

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
  open_input_words(shell, InputFile::data_set(), data.base_name, data.items);
  // Without --codes or --spec every record is taken, by the same pass.
  RangeTable ranges;
  apply_specification(shell, words.selection, data, ranges);
  const ChosenItems items = chosen_items(item_selection(words.selection, data.items.count), data.items.count);

  // The CSV would take the place of a file it is written from.
  HostPaths& paths = *shell.paths;
  if (FileId id; path != kStandardStream && paths.identify_path(path, id) == kOk) {
    const DataSetName input(data.base_name);
    if (shell.files.names_file(input.data_file(), id) || shell.files.names_file(input.dictionary(), id))
      fail(path, "output must differ from input files");
  }
  CsvOpenFailure failure;
  const std::unique_ptr<CsvOutputFile> file = CsvOutputFile::create(paths, path, failure);
  if (!file) fail(path, with_reason("cannot create", failure));
  CsvOutput out(*file);
  RecordPassResult pass;
  try {
    pass = export_records(shell, data.items, ranges, items, words.flags, out);
    file->commit();
  } catch (const CsvWriteFailed& failed) {
    if (file->is_standard_output()) throw CommandFailed{"write error on standard output"};
    fail(path, with_reason("cannot write", {kDiskMediaError, failed.error}));
  } catch (const CsvFileFailed& failed) {
    fail(path, with_reason("cannot write", {failed.code, 0}));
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
  CsvOpenFailure failure;
  const std::unique_ptr<CsvInputFile> file = CsvInputFile::open(*shell.paths, path, failure);
  if (!file) fail(shown_path(path), with_reason("cannot open", failure));
  OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
  create_output_words(output, base);

  ImportResult result;
  try {
    result = import_data_set(shell, *file, output);
  } catch (const CsvFileFailed& failed) {
    fail(shown_path(path), "cannot read: " + plain_error(failed.code));
  }
  if (result.fault.set) fail_at(path, result.fault);
  if (!result.header) fail(shown_path(path), "no header row");
  if (!result.dictionary) fail(output.name().dictionary(), plain_error(result.dictionary.error));
  shell.screen.integer(result.records);
  shell.screen.text(" RECORDS PLACED IN OUTPUT FILE : ");
  shell.screen.text(output.name().data_file());
  shell.screen.end_line();
}

}  // namespace datautil
