#include "datautil/subset/item_selection.h"

#include <optional>
#include <string>

#include "datautil/shell/dialogues.h"
#include "datautil/shell/prompts.h"

namespace datautil {

namespace {

// Asks the yes/no question until the answer holds Y, y, N or n; true on a yes.
bool wants_item_subset(Shell& shell) {
  for (;;) {
    const std::string answer = line_prompt(shell.screen, "DO YOU WISH TO SELECT A SUBSET OF ITEMS (YES/NO) ? : ");
    const YesNo check = yes_no_check(answer);
    if (check != YesNo::kNeither) return check == YesNo::kYes;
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
    const std::string reply = ask(shell, "(OR 'END') : ");
    // Tested before the reply is read as a number, so 3E ends the list without adding item 3.
    if (reply.find_first_of("Ee") != std::string::npos) {
      // An empty list takes all items, as a no does.
      selection.subset = selection.count > 0;
      return;
    }
    const std::optional<int> number = number_in(reply, 1, item_count);
    // A full list refuses further numbers in the same way as a bad one; the loop still goes on
    // until a reply holds an E.
    if (!number || selection.count == ItemSelection::kCapacity) {
      input_error_prompt(shell);
      continue;
    }
    selection.list[static_cast<std::size_t>(selection.count++)] = *number;
  }
}

void listing_limit_notice(Shell& shell) {
  shell.screen.line("");
  shell.screen.line(menu_line(Refusal::kTooManyListed));
  hit_return(shell);
}

}  // namespace datautil
