/*
 * Declares and runs the two commands that carry data sets to and from CSV. The declare functions
 * bind the parser to a words struct, and callbacks turn option text into settings, so a malformed
 * option is refused while the command line is read. The run functions check the names first, then
 * open the input, create the output and hand the records to one job or import call. Failures come
 * back as results or exceptions and are reworded here to name the file or data set at fault.
 */
#include "datautil/commands/csv_commands.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "datautil/commands/command_failed.h"
#include "datautil/commands/data_set_words.h"
#include "datautil/commands/name_checks.h"
#include "datautil/commands/selection.h"
#include "datautil/commands/workbook_output.h"
#include "datautil/csv/csv_files.h"
#include "datautil/csv/csv_jobs.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/record_jobs.h"
#include "datautil/subset/record_pass.h"

namespace datautil {
namespace {

// A CSV file as messages name it.
std::string shown_path(const std::string& path) {
  // Only import's messages pass through here; export names its path as given, so these words never
  // describe an output.
  return path == kStandardStream ? "standard input" : path;
}

// "FILE:LINE: column C (HEADER): what", without the parts that do not apply.
void fail_at(const std::string& path, const CsvFault& fault) {
  std::string where = shown_path(path);
  if (fault.line > 0) where += ":" + std::to_string(fault.line);
  std::string what = fault.what;
  if (fault.column > 0) {
    const std::string header = fault.header.empty() ? "" : " (" + fault.header + ")";
    what = "column " + std::to_string(fault.column) + header + ": " + what;
  }
  fail(where, what);
}

// The names of --items=NAME,...: separated by commas, a name that holds a
// comma or a quote quoted as in CSV ("POP, TOTAL",AREA).
std::vector<std::string> item_names(const std::string& text) {
  // Starting with one empty name means there is always a back() to append to. Empty names are
  // kept: A,,B gives three, the middle one empty.
  std::vector<std::string> names(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        names.back().push_back(c);
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // A doubled quote inside a quoted name stands for one quote; the extra step skips its
        // second half, which would otherwise close the name.
        names.back().push_back('"');
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && names.back().empty()) {
      // A quote opens a quoted name only as its first character; after other letters it is kept as
      // an ordinary character. In "POP, TOTAL",AREA the first comma is therefore part of the name
      // and the second one separates.
      quoted = true;
    } else if (c == ',') {
      names.emplace_back();
    } else {
      names.back().push_back(c);
    }
  }
  if (quoted) throw CLI::ValidationError("--items", "a quoted name is not closed: " + text);
  return names;
}

char separator_named(const std::string& text) {
  // An empty text or a longer one such as ;; matches nothing here and is refused, so text[0] is
  // the whole separator.
  if (text == "," || text == ";") return text[0];
  if (text == "tab" || text == "\t") return '\t';
  throw CLI::ValidationError("--separator", "takes , or ; or tab, not " + text);
}

}  // namespace

void declare_export(CLI::App& command, ExportWords& words) {
  command.add_option("DATASET", words.data_set, "the data set (A:CNTY80)")->required()->type_name("");
  command
      .add_option("CSVFILE", words.file,
                  "the CSV file to write (a host path; - or none: standard output); a path ending in .xlsx: a "
                  "workbook")
      ->type_name("");
  command.add_flag("--flags", words.flags, "a column of each item's flags after its values");
  declare_selection(command, words.selection);
  declare_replace(command, words.replace);
}

void run_export(Shell& shell, const ExportWords& words) {
  ErrorTrap::Routine routine(shell.trap, "EXPORT");
  // An absent CSVFILE leaves the word empty; folding it into the stream's name lets the tests
  // below compare against one value.
  const std::string path = words.file.empty() ? std::string(kStandardStream) : words.file;
  // The refusals that need no data come first, so an unusable name or an existing output ends the
  // command before the data set is opened.
  check_drives(shell, {words.data_set, spec_name(words.selection)});
  check_csv_path(path);
  check_new_csv(shell, path, words.replace);
  DataSetState data;
  data.base_name = words.data_set;
  open_input_words(shell, InputFile::data_set(), data.base_name, data.items);
  // Without --codes or --spec every record is taken, by the same pass.
  SubsetState selection;
  apply_specification(shell, words.selection, data, selection.ranges);
  // Needs the item count that open_input_words loaded from the dictionary. The job is built last,
  // once both the ranges and the items are settled.
  selection.items = item_selection(words.selection, data.items.count);
  const RecordJob job = record_job(data, selection);

  // The CSV would take the place of a file it is written from.
  HostPaths& paths = *shell.paths;
  // Compares file identities, not spellings, because the output is a host path and the input a
  // datautil name. It must come before the output is created, and --replace does not lift it. A
  // path that cannot be identified skips the comparison.
  if (FileId id; path != kStandardStream && paths.identify_path(path, id) == kOk) {
    const DataSetName input(data.base_name);
    if (shell.files.names_file(input.data_file(), id) || shell.files.names_file(input.dictionary(), id))
      fail(path, plain_words(Refusal::kOutputIsAnInput));
  }
  // The workbook branch starts from the same job and the same checks, the one against overwriting
  // an input included, but does its own writing and ends the command here.
  if (is_workbook_path(path)) {
    out_of_order_warning(shell, write_workbook(shell, job, words.flags, path));
    return;
  }
  CsvOpenFailure failure;
  // A null result means `failure` was filled in. `out` below refers to this file, so the file has
  // to outlive it.
  const std::unique_ptr<CsvOutputFile> file = CsvOutputFile::create(shell, path, failure);
  if (!file) fail(path, with_reason("cannot create", failure.code, failure.host_error));
  CsvOutput out(*file);
  RecordPassResult pass;
  try {
    pass = export_records(shell, job, words.flags, out);
    // Reached only when export_records returned normally; an exception from the pass skips the
    // commit. It stands inside the try so that a failure of the commit itself gets the same
    // wording.
    file->commit();
  } catch (const CsvWriteFailed& failed) {
    // The closed pipe must be tested before the general case: OutputPipeClosed ends the command
    // quietly with status 141, while other failures of standard output are reported and give
    // status 1.
    if (file->is_standard_output() && failed.error == EPIPE) throw OutputPipeClosed{};
    if (file->is_standard_output()) throw CommandFailed{"write error on standard output"};
    fail(path, with_reason("cannot write", kDiskMediaError, failed.error));
  } catch (const CsvFileFailed& failed) {
    fail(path, with_reason("cannot write", failed.code));
  }
  // The CSV stands; the warning says that it may lack records.
  out_of_order_warning(shell, pass);
}

void declare_import(CLI::App& command, ImportWords& words) {
  command.add_option("CSVFILE", words.file, "the CSV file to read (a host path; -: standard input)")
      ->required()
      ->type_name("");
  command.add_option("DATASET", words.output, "the data set to make (A:CNTY80)")->required()->type_name("");
  declare_replace(command, words.replace);
  // The callbacks below keep a reference to this member of `words`, so `words` must stay alive and
  // in place until parsing is over.
  ImportOptions& options = words.shape;
  command
      .add_option_function<std::string>(
          "--separator", [&options](const std::string& text) { options.separator = separator_named(text); },
          "the separator: , or ; or tab (without it, the first of them in the header row)")
      ->type_name("C");
  command.add_flag("--decimal-comma", options.decimal_comma, "numbers with a decimal comma (6,8 is 6.8)");
  command
      .add_option_function<std::string>(
          "--code-column", [&options](const std::string& name) { options.code_column = name; },
          "the header of the column that holds the codes (without it, the first column)")
      ->type_name("NAME");
  command
      .add_option_function<std::string>(
          "--items", [&options](const std::string& text) { options.items = item_names(text); },
          "the headers of the item columns, in order (a name with a comma quoted as in CSV); the rest is "
          "passed over")
      ->type_name("NAME,...");
  // The range check still refuses 0 or 7. Its emptied description keeps the check's words out of
  // the option's type, which the help would otherwise show.
  command.add_option("--code-width", options.code_width, "codes of digits get leading zeros up to N digits")
      ->type_name("N")
      ->check(CLI::Range(1, 6).description(""));
  command
      .add_option_function<std::string>(
          "--missing",
          [&options](const std::string& text) {
            // Filled aside and stored only when the whole text was read, so a refused text leaves
            // the options untouched.
            MissingFill fill;
            if (!read_missing_fill(text, fill))
              throw CLI::ValidationError("--missing", "takes VALUE or VALUE:FLAG, two numbers: " + text);
            options.missing = fill;
          },
          "what an empty cell (or NA, NaN, nan, null, NULL) gets: VALUE, and FLAG (else flag 0)")
      ->type_name("VALUE[:FLAG]");
  command.add_flag("--sort", options.sort, "rows in any order: sorted by code (duplicate codes still refused)");
}

void run_import(Shell& shell, const ImportWords& words) {
  ErrorTrap::Routine routine(shell.trap, "IMPORT");
  const std::string& path = words.file;
  const std::string& base = words.output;
  check_drives(shell, {base});
  check_csv_path(path);
  check_new_data_set(shell, base, words.replace);
  // The list of inputs is empty because the CSV is a host path, not a datautil name; what remains
  // is the check of the name itself.
  check_output_words(shell, base, {});
  CsvOpenFailure failure;
  // Opened before any output is created, so a CSV that cannot be opened ends the command with no
  // output file begun.
  const std::unique_ptr<CsvInputFile> file = CsvInputFile::open(*shell.paths, path, failure);
  if (!file) fail(shown_path(path), with_reason("cannot open", failure.code, failure.host_error));
  OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
  create_output_words(output, base);

  ImportResult result;
  // Two kinds of failure part here. One in reading the CSV is caught inside and names the CSV; a
  // refused write arrives as ReturnToMenu, which writing() turns into a failure naming the data
  // set. The inner failure passes through writing() because that catches nothing but ReturnToMenu.
  writing(shell, base, [&] {
    try {
      result = import_data_set(shell, *file, output, words.shape);
    } catch (const CsvFileFailed& failed) {
      fail(shown_path(path), "cannot read: " + plain_error(failed.code));
    }
  });
  // Faults in the CSV's content come back in the result instead of being thrown. Each test must
  // end in a failure before the count line: an ordinary return would let run_command put the held
  // output files in place.
  if (result.fault.set) fail_at(path, result.fault);
  if (!result.header) fail(shown_path(path), "no header row");
  if (!result.dictionary) fail(output.name().dictionary(), plain_error(result.dictionary.error));
  shell.screen.integer(result.records);
  shell.screen.text(" RECORDS PLACED IN OUTPUT FILE : ");
  shell.screen.text(output.name().data_file());
  shell.screen.end_line();
}

}  // namespace datautil
