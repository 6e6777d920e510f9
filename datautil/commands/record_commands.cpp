#include "datautil/commands/record_commands.h"

#include <CLI/CLI.hpp>

#include "datautil/commands/command_failed.h"
#include "datautil/commands/data_set_words.h"
#include "datautil/subset/record_jobs.h"
#include "datautil/subset/record_pass.h"
#include "datautil/subset/subset_state.h"

namespace datautil {

namespace {

void declare_input(CLI::App& command, CommandWords& words) {
  command.add_option("DATASET", words.names[0], "the input data set (A:CNTY80)")->required()->type_name("");
}

// The input data set open with its dictionary, and the specification and
// items of the words.
struct RecordWords {
  DataSetState data;
  SubsetState state;
};

void read_selection(Shell& shell, const CommandWords& words, RecordWords& read) {
  apply_specification(shell, words.selection, read.data, read.state.ranges);
  read.state.items = item_selection(words.selection, read.data.items.count);
}

void open_input(Shell& shell, const CommandWords& words, RecordWords& read) {
  read.data.base_name = words.names[0];
  open_input_words(shell, kInputDataFile, read.data.base_name, read.data.items);
}

}  // namespace

void declare_list(CLI::App& command, CommandWords& words) {
  declare_input(command, words);
  declare_selection(command, words.selection);
}

void run_list(Shell& shell, const CommandWords& words) {
  ErrorTrap::Routine routine(shell.trap, "LIST DATA");
  RecordWords read;
  open_input(shell, words, read);
  read_selection(shell, words, read);
  const RecordJob job = listing_job(read.data, read.state);
  if (job.cut_to_listing_limit && words.selection.items) fail("--items", "at most 6 items can be listed");
  out_of_order_warning(shell, list_records(shell, job));
}

void declare_subset(CLI::App& command, CommandWords& words) {
  declare_input(command, words);
  command.add_option("OUTPUT", words.names[1], "the output data set (B:WEST)")->required()->type_name("");
  declare_selection(command, words.selection);
}

void run_subset(Shell& shell, const CommandWords& words) {
  ErrorTrap::Routine routine(shell.trap, "PRODUCE SUBSET");
  RecordWords read;
  open_input(shell, words, read);
  const std::string& output_name = words.names[1];
  check_output_words(shell, output_name, {read.data.base_name});
  read_selection(shell, words, read);
  OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
  {
    ErrorTrap::Routine create(shell.trap, "CREATE OUTPUT DATA FILE");
    create_output_words(output, output_name);
  }
  const RecordJob job = record_job(read.data, read.state);
  writing(shell, output_name, [&] {
    out_of_order_warning(shell, write_subset_records(shell, job, output));
    if (const Opened created = write_subset_dictionary(job, output); !created)
      fail(output.name().dictionary(), plain_error(created.error));
  });
}

}  // namespace datautil
