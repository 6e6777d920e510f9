/*
 * Carries the two requests from opening the input data set to their end. The dialogue settles
 * ranges and items, a RecordJob gathers them, and the job functions run it, with any sequence
 * warning following the count line. The job refers to data.items and state.ranges rather than
 * copying them, so both must stay unchanged while it runs.
 */
#include "datautil/subset/subset_requests.h"

#include <string>

#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"
#include "datautil/subset/item_selection.h"
#include "datautil/subset/record_jobs.h"
#include "datautil/subset/record_subset_dialogue.h"

namespace datautil {

void list_data(Shell& shell, DataSetState& data, SubsetState& state) {
  ErrorTrap::Routine routine(shell.trap, "LIST DATA");
  open_input_data_set(shell, data);
  const std::string input_file = data.base_name + ".TXT";
  record_subset_dialogue(shell, state, data, {input_file});
  RecordJob job{data.base_name, {}, data.items, state.ranges, chosen_items(state.items, data.items.count)};
  // Applied before the job runs, since list_records uses job.items for the heading, the rules and
  // the rows alike.
  apply_listing_limit(shell, job.items);

  shell.screen.line("");
  out_of_order_warning(shell, list_records(shell, job));
  hit_return(shell);
  shell.files.close_all();
}

void produce_subset(Shell& shell, DataSetState& data, SubsetState& state) {
  ErrorTrap::Routine routine(shell.trap, "PRODUCE SUBSET");
  open_input_data_set(shell, data);
  // Created ahead of the dialogue, so an output that cannot be written ends the request before the
  // user answers questions about records and items.
  if (!create_output_data_file(shell, data.output_base_name, kOutputDataFile, ".TXT", {data.base_name})) return;
  const std::string input_file = data.base_name + ".TXT";
  const std::string output_file = data.output_base_name + ".TXT";
  // Abandoning the dialogue drops the output data file.
  record_subset_dialogue(shell, state, data, {input_file, output_file});
  const RecordJob job{data.base_name, data.output_base_name, data.items, state.ranges,
                      chosen_items(state.items, data.items.count)};

  shell.screen.line("");
  out_of_order_warning(shell, write_subset_records(shell, job));
  hit_return(shell);
  if (const Opened created = write_subset_dictionary(shell, job); !created) write_protect_notice(shell, created.error);
}

}  // namespace datautil
