#include "datautil/subset/item_selection.h"

#include "datautil/shell/dialogues.h"
#include "datautil/shell/prompts.h"

namespace datautil {

namespace {

// Asks the yes/no question until the answer holds Y, y, N or n; true on a yes.
bool wants_item_subset(Shell& shell) {
  for (;;) {
    line_prompt(shell.screen, "DO YOU WISH TO SELECT A SUBSET OF ITEMS (YES/NO) ? : ", shell.yes_no_answer);
    int answer = yes_no_check(shell);
    if (answer != -1) return answer == 0;
    input_error_prompt(shell);
  }
}

}  // namespace

void select_items(Shell& shell, ItemSelection& selection, int item_count) {
  selection.count = 0;
  selection.subset = false;
  shell.screen.line("");
  if (!wants_item_subset(shell)) return;
  for (;;) {
    shell.screen.text("ENTER ITEM NUMBER TO SELECT (1-");
    shell.screen.integer(item_count);
    shell.screen.text(")");
    ask(shell, "(OR 'END') : ");
    if (shell.reply.find_first_of("Ee") != std::string::npos) {
      // An empty list takes all items, as a no does.
      selection.subset = selection.count > 0;
      return;
    }
    long number = digit_check(shell) ? reply_value(shell) : 0;
    if (number < 1 || number > item_count || selection.count == ItemSelection::kCapacity) {
      input_error_prompt(shell);
      continue;
    }
    selection.list[static_cast<std::size_t>(selection.count++)] = static_cast<int>(number);
  }
}

void apply_listing_limit(Shell& shell, ChosenItems& items) {
  if (items.count <= kListingLimit) return;
  items.count = kListingLimit;
  shell.screen.line("");
  shell.screen.line("MORE THAN 6 ITEMS REQUESTED. ONLY FIRST SIX WILL BE LISTED.");
  hit_return(shell);
}

}  // namespace datautil
