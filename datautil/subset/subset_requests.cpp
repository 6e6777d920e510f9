#include "datautil/subset/subset_requests.h"

#include <string>

#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"
#include "datautil/subset/item_selection.h"
#include "datautil/subset/listing_layout.h"
#include "datautil/subset/record_pass.h"
#include "datautil/subset/record_subset_dialogue.h"
#include "datautil/subset/subset_layout.h"

namespace datautil {

void list_data(Shell& shell, DataSetState& data, SubsetState& state) {
  ErrorTrap::Routine routine(shell.trap, "LIST DATA");
  open_input_data_set(shell, data);
  const std::string input_file = data.base_name + ".TXT";
  record_subset_dialogue(shell, state, data, {input_file});
  ChosenItems items = chosen_items(state.items, data.items.count);
  apply_listing_limit(shell, items);

  Screen& screen = shell.screen;
  screen.line("");
  print_table_heading(screen, data.items, items);
  print_rule_line(screen, items);
  ListingEmitter emitter(screen, items);
  int count = record_pass(shell, state.ranges, data.items.count, emitter);
  print_rule_line(screen, items);
  screen.integer(count);
  screen.text(" RECORDS LISTED");
  screen.end_line();
  hit_return(shell);
  shell.files.close_all();
}

void produce_subset(Shell& shell, DataSetState& data, SubsetState& state) {
  ErrorTrap::Routine routine(shell.trap, "PRODUCE SUBSET");
  open_input_data_set(shell, data);
  if (!create_output_data_file(shell, data.output_base_name, kOutputDataFile, ".TXT", {data.base_name})) return;
  const std::string input_file = data.base_name + ".TXT";
  const std::string output_file = data.output_base_name + ".TXT";
  // Abandoning the dialogue leaves the output data file on the disk, empty.
  record_subset_dialogue(shell, state, data, {input_file, output_file});
  ChosenItems items = chosen_items(state.items, data.items.count);

  Screen& screen = shell.screen;
  screen.line("");
  SubsetEmitter emitter(shell, items);
  int count = record_pass(shell, state.ranges, data.items.count, emitter);
  {
    // The last block goes to the disk before the count claims the records.
    ErrorTrap::Routine records(shell.trap, "WRITE RECORD");
    shell.files.close(kOutputDataFile);
  }
  screen.integer(count);
  screen.text(" RECORDS PLACED IN OUTPUT FILE : ");
  screen.text(output_file);
  screen.end_line();
  hit_return(shell);

  ErrorTrap::Routine dictionary(shell.trap, "WRITE DICTIONARY");
  if (const Opened created = shell.files.create(kDictionaryFile, data.output_base_name + ".DCT", Output::kDictionary);
      !created) {
    write_protect_notice(shell, created.error);
    shell.files.discard_outputs();  // the data file waiting for it goes too
    return;
  }
  write_output_dictionary(shell, kDictionaryFile, data.items, items);
  shell.files.close_all();
}

}  // namespace datautil
