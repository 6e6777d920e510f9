/*
 * Runs a listing or a subset once its choices are made. Each job hands an emitter to record_pass,
 * which calls it for every record taken, and prints the count only after the pass has ended. For a
 * subset, write_subset_records must come before write_subset_dictionary, because the data file it
 * closes waits for the dictionary before it takes its name.
 */
#include "datautil/subset/record_jobs.h"

#include "datautil/subset/listing_layout.h"
#include "datautil/subset/record_pass.h"
#include "datautil/subset/subset_layout.h"

namespace datautil {

RecordPassResult list_records(Shell& shell, const RecordJob& job) {
  Screen& screen = shell.screen;
  print_table_heading(screen, job.names, job.items);
  print_rule_line(screen, job.items);
  ListingEmitter emitter(screen, job.items);
  // names.count is the number of pairs an input record holds, not the number of items chosen: with
  // 8 items in the dictionary and 2 chosen, records are still read 8 pairs wide.
  const RecordPassResult pass = record_pass(shell, job.ranges, job.names.count, emitter);
  print_rule_line(screen, job.items);
  screen.integer(pass.records);
  screen.text(" RECORDS LISTED");
  screen.end_line();
  return pass;
}

RecordPassResult write_subset_records(Shell& shell, const RecordJob& job) {
  SubsetEmitter emitter(shell, job.items);
  const RecordPassResult pass = record_pass(shell, job.ranges, job.names.count, emitter);
  {
    // The last block goes to the disk before the count claims the records.
    ErrorTrap::Routine records(shell.trap, "WRITE RECORD");
    shell.files.close(kOutputDataFile);
  }
  Screen& screen = shell.screen;
  screen.integer(pass.records);
  screen.text(" RECORDS PLACED IN OUTPUT FILE : ");
  screen.text(job.output + ".TXT");
  screen.end_line();
  return pass;
}

Opened write_subset_dictionary(Shell& shell, const RecordJob& job) {
  ErrorTrap::Routine dictionary(shell.trap, "WRITE DICTIONARY");
  const Opened created = shell.files.create(kDictionaryFile, job.output + ".DCT", Output::kDictionary);
  if (!created) {
    shell.files.discard_outputs();  // the data file waiting for it goes too
    return created;
  }
  write_output_dictionary(shell, kDictionaryFile, job.names, job.items);
  shell.files.close_all();
  return created;
}

}  // namespace datautil
