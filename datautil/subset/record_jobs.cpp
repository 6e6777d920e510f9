/*
 * Carries out a listing or a subset from a RecordJob, which joins the data set's names with the
 * chosen ranges and items. Both send their records through record_pass and differ in the emitter
 * that receives them. A subset's records and dictionary come from the same job, so both follow one
 * choice of items.
 */
#include "datautil/subset/record_jobs.h"

#include "datautil/subset/listing_layout.h"
#include "datautil/subset/record_pass.h"
#include "datautil/subset/subset_layout.h"

namespace datautil {

RecordJob record_job(const DataSetState& data, const SubsetState& state) {
  return {DataSetName(data.base_name), data.items, state.ranges, chosen_items(state.items, data.items.count)};
}

RecordJob listing_job(const DataSetState& data, const SubsetState& state) {
  RecordJob job = record_job(data, state);
  // Nine chosen items are cut to the first six and flagged; the later numbers stay in the array
  // beyond the count.
  if (job.items.count > kListingLimit) {
    job.items.count = kListingLimit;
    job.cut_to_listing_limit = true;
  }
  return job;
}

RecordPassResult list_records(Shell& shell, const RecordJob& job) {
  Screen& screen = shell.screen;
  print_table_heading(screen, job.names, job.items);
  print_rule_line(screen, job.items);
  ListingEmitter emitter(screen, job.items);
  // Takes the item count of the whole data set, not of the items listed.
  const RecordPassResult pass = record_pass(shell, job.ranges, job.names.count, emitter);
  print_rule_line(screen, job.items);
  screen.integer(pass.records);
  screen.text(" RECORDS LISTED");
  screen.end_line();
  return pass;
}

RecordPassResult write_subset_records(Shell& shell, const RecordJob& job, OutputFiles& output) {
  SubsetEmitter emitter(shell, output, job.items);
  const RecordPassResult pass = record_pass(shell, job.ranges, job.names.count, emitter);
  output.close_records();
  Screen& screen = shell.screen;
  screen.integer(pass.records);
  screen.text(" RECORDS PLACED IN OUTPUT FILE : ");
  screen.text(output.name().data_file());
  screen.end_line();
  return pass;
}

Opened write_subset_dictionary(const RecordJob& job, OutputFiles& output) {
  return output.write_names(output_dictionary(job.names, job.items));
}

// `between` may be null; otherwise it runs once the records are closed and before the dictionary
// is written.
SubsetEnd run_subset_job(Shell& shell, const RecordJob& job, OutputFiles& output, void (*between)(Shell&)) {
  SubsetEnd end;
  end.pass = write_subset_records(shell, job, output);
  out_of_order_warning(shell, end.pass);
  if (between != nullptr) between(shell);
  end.dictionary = write_subset_dictionary(job, output);
  return end;
}

}  // namespace datautil
