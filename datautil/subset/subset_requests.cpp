/*
 * Runs the two menu requests from opening the input to the final notice. Each opens the data set,
 * lets the dialogue fill the selection in the state, builds a job from it and runs that job. The
 * job is built after the dialogue because it takes its ranges and items from the state.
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
  record_subset_dialogue(shell, state, data, {DataSetName(data.base_name).data_file()});
  const RecordJob job = listing_job(data, state);
  if (job.cut_to_listing_limit) listing_limit_notice(shell);

  shell.screen.line("");
  out_of_order_warning(shell, list_records(shell, job));
  hit_return(shell);
  shell.files.close_all();
}

void produce_subset(Shell& shell, DataSetState& data, SubsetState& state) {
  ErrorTrap::Routine routine(shell.trap, "PRODUCE SUBSET");
  open_input_data_set(shell, data);
  // With records first, the data file waits until the dictionary is created, and only then is the
  // data set put in place.
  OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
  if (!create_output_data_set(shell, output, {data.base_name})) return;
  data.output_base_name = output.name().typed();
  // Abandoning the dialogue drops the output data file.
  record_subset_dialogue(shell, state, data, {DataSetName(data.base_name).data_file(), output.name().data_file()});
  const RecordJob job = record_job(data, state);

  shell.screen.line("");
  // The pause falls between the count line and the dictionary, so the disk may have changed by the
  // time the dictionary is created; a failure there is reported below.
  const SubsetEnd end = run_subset_job(shell, job, output, [](Shell& paused) { hit_return(paused); });
  if (!end.dictionary) write_protect_notice(shell, end.dictionary.error);
}

}  // namespace datautil
