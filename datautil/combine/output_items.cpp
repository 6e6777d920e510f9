/*
 * Builds the list that says where each item of a combined record comes from, and derives the
 * output dictionary from it. select_output_items offers the two ways to fill the list:
 * take_all_items does it in one step, choose_items by questions. Entries hold indexes from 0 while
 * the screen counts from 1. Input 1 must be passed first to every function here, since an entry
 * records its input only by position.
 */
#include "datautil/combine/output_items.h"

#include <optional>
#include <string>
#include <string_view>

#include "datautil/shell/dialogues.h"
#include "datautil/console/rule.h"

namespace datautil {
namespace {


// Does not check for room: take_all_items tests the total beforehand, and choose_items refuses a
// further item once the list holds kMaxItems.
void append(int source, int item, OutputItemList& list) {
  list.entries[static_cast<std::size_t>(list.count++)] = {source, item};
}

// The word may stand anywhere in the reply, so SEND ends the list as well, but the mixed form End
// does not.
bool ends_list(const std::string& reply) {
  return reply.find("END") != std::string::npos || reply.find("end") != std::string::npos;
}

void choose_items(Shell& shell, const ItemNameTable* tables[2], OutputItemList& list) {
  shell.screen.line("");
  shell.screen.line("SELECT ITEMS FROM EITHER INPUT FILE (1 OR 2) IN THE ORDER OF OUTPUT DESIRED.");
  shell.screen.line(rule(75));
  // With no item in either input there is nothing to choose: the list may
  // stay empty.
  const bool nothing_to_choose = tables[0]->count + tables[1]->count == 0;
  for (;;) {
    const std::string reply = ask(shell, "ENTER FILE FROM WHICH NEXT ITEM IS TO BE TAKEN (1 OR 2) (OR 'END') : ");
    if (ends_list(reply)) {
      if (list.count > 0 || nothing_to_choose) return;
      input_error_prompt(shell);
      continue;
    }
    // A full list, or an input without items, takes no further item.
    const std::optional<int> file = number_in(reply, 1, 2);
    // The range test on the reply must come before the table lookup, which uses its value.
    // Refusing an input without items also keeps the next question from offering the empty range 1
    // to 0.
    if (list.count == kMaxItems || !file || tables[*file - 1]->count == 0) {
      input_error_prompt(shell);
      continue;
    }
    const int source = *file - 1;
    const ItemNameTable& table = *tables[source];
    const int item = read_menu_choice(shell, "ENTER THE NUMBER OF THE DESIRED ITEM FROM THAT FILE : ", 1, table.count);
    // Item 3 of file 2 is stored as source 1, item 2.
    append(source, item - 1, list);
  }
}

}  // namespace

bool take_all_items(const ItemNameTable& input1, const ItemNameTable& input2, OutputItemList& list) {
  list.count = 0;
  // Tested before anything is appended, so a refusal leaves the list empty: 20 and 12 items just
  // fit, 20 and 13 do not.
  if (input1.count + input2.count > kMaxItems) return false;
  const ItemNameTable* tables[2] = {&input1, &input2};
  for (int source = 0; source < 2; ++source)
    for (int item = 0; item < tables[source]->count; ++item) append(source, item, list);
  return true;
}

ItemNameTable output_names(const ItemNameTable& input1, const ItemNameTable& input2, const OutputItemList& list) {
  const ItemNameTable* tables[2] = {&input1, &input2};
  ItemNameTable names;
  for (int k = 0; k < list.count; ++k) {
    const OutputItem& entry = list.entries[static_cast<std::size_t>(k)];
    // An item chosen twice gives its name twice, which keeps the names in step with the values of
    // each record.
    names.names[static_cast<std::size_t>(names.count++)] =
        tables[entry.source]->names[static_cast<std::size_t>(entry.item)];
  }
  return names;
}

void select_output_items(Shell& shell, const ItemNameTable& input1, const ItemNameTable& input2,
                         OutputItemList& list) {
  Screen& screen = shell.screen;
  screen.clear();
  screen.line("ITEM SELECTION AND ORDERING OPTIONS");
  screen.line(rule(59));
  screen.line("1. ALL DATA ITEMS FROM BOTH INPUT FILES WILL BE PLACED IN");
  screen.line("   THE OUTPUT FILE (INPUT FILE 1 SEQUENCE FOLLOWED BY INPUT");
  screen.line("   FILE 2 SEQUENCE.");
  screen.line("");
  screen.line("2. USER WILL SELECT AND ORDER ITEMS");
  screen.line(rule(59));
  const ItemNameTable* tables[2] = {&input1, &input2};
  list.count = 0;
  for (;;) {
    if (read_menu_choice(shell, "ENTER NUMBER : ", 1, 2) == 2) {
      choose_items(shell, tables, list);
      return;
    }
    // A refusal goes back to the menu question, where choice 2 can still pick a smaller set.
    if (take_all_items(input1, input2, list)) return;
    screen.line(menu_line(Refusal::kTooManyInAll));
  }
}

}  // namespace datautil
