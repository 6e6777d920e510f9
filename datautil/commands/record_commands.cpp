/*
 * Runs `list` and `subset` by gathering a command's words into a RecordWords, from which a
 * RecordJob is made and handed to the record pass. Both go the same way: check the names, open the
 * input, read the selection, make the job. The input must be open before the selection is read,
 * because a pattern in --codes scans the data file and --items is checked against the dictionary's
 * item count.
 */
#include "datautil/commands/record_commands.h"

#include <CLI/CLI.hpp>

#include "datautil/commands/command_failed.h"
#include "datautil/commands/data_set_words.h"
#include "datautil/commands/name_checks.h"
#include "datautil/subset/record_jobs.h"
#include "datautil/subset/record_pass.h"
#include "datautil/subset/subset_state.h"

namespace datautil {

namespace {

void declare_input(CLI::App& command, std::string& data_set) {
  command.add_option("DATASET", data_set, "the input data set (A:CNTY80)")->required()->type_name("");
}

// The input data set open with its dictionary, and the specification and
// items of the words.
struct RecordWords {
  DataSetState data;
  SubsetState state;
};

void read_selection(Shell& shell, const SelectionWords& selection, RecordWords& read) {
  apply_specification(shell, selection, read.data, read.state.ranges);
  read.state.items = item_selection(selection, read.data.items.count);
}

void open_input(Shell& shell, const std::string& data_set, RecordWords& read) {
  read.data.base_name = data_set;
  open_input_words(shell, InputFile::data_set(), read.data.base_name, read.data.items);
}

}  // namespace

void declare_list(CLI::App& command, ListWords& words) {
  declare_input(command, words.data_set);
  declare_selection(command, words.selection);
}

void run_list(Shell& shell, const ListWords& words) {
  ErrorTrap::Routine routine(shell.trap, "LIST DATA");
  // Without --spec, spec_name gives an empty name, which check_drives passes over.
  check_drives(shell, {words.data_set, spec_name(words.selection)});
  RecordWords read;
  open_input(shell, words.data_set, read);
  read_selection(shell, words.selection, read);
  const RecordJob job = listing_job(read.data, read.state);
  // A selection cut to the listing's limit is accepted when the user named no items; items asked
  // for by number must not drop out unsaid, so there the cut is a failure.
  if (job.cut_to_listing_limit && words.selection.items) fail("--items", plain_words(Refusal::kTooManyListed));
  out_of_order_warning(shell, list_records(shell, job));
}

void declare_subset(CLI::App& command, SubsetWords& words) {
  declare_input(command, words.data_set);
  command.add_option("OUTPUT", words.output, "the output data set (B:WEST)")->required()->type_name("");
  declare_selection(command, words.selection);
  declare_replace(command, words.replace);
}

void run_subset(Shell& shell, const SubsetWords& words) {
  ErrorTrap::Routine routine(shell.trap, "PRODUCE SUBSET");
  check_drives(shell, {words.data_set, words.output, spec_name(words.selection)});
  check_new_data_set(shell, words.output, words.replace);
  RecordWords read;
  open_input(shell, words.data_set, read);
  const std::string& output_name = words.output;
  check_output_words(shell, output_name, {read.data.base_name});
  read_selection(shell, words.selection, read);
  // Created only after the selection has been read, so that a bad --codes or --items fails before
  // any output file is made.
  OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
  {
    // The braces end this Routine before the pass starts, which leaves the PRODUCE SUBSET one in
    // force for it.
    ErrorTrap::Routine create(shell.trap, "CREATE OUTPUT DATA FILE");
    create_output_words(output, output_name);
  }
  const RecordJob job = record_job(read.data, read.state);
  writing(shell, output_name, [&] {
    // The pass returns the outcome of the dictionary in its result, so it is tested here and
    // reported under the dictionary's own file name.
    if (const SubsetEnd end = run_subset_job(shell, job, output, nullptr); !end.dictionary)
      fail(output.name().dictionary(), plain_error(end.dictionary.error));
  });
}

}  // namespace datautil
