/*
 * Settles which records and items a request takes and leaves the answer in the SubsetState passed
 * in. A plain N fills the range table with the default; otherwise the menu loops over that same
 * table until choice 1 finds it usable. Item selection comes last, so it is not reached when
 * choice 6 throws ReturnToMenu.
 */
#include "datautil/subset/record_subset_dialogue.h"

#include <string>

#include "datautil/files/control.h"
#include "datautil/shell/dialogues.h"
#include "datautil/shell/prompts.h"
#include "datautil/subset/entry_dialogue.h"
#include "datautil/subset/item_selection.h"
#include "datautil/subset/spec_file.h"
#include "datautil/console/rule.h"

namespace datautil {

namespace {

constexpr std::string_view kMenuRule = rule(47);

constexpr std::string_view kMenu[] = {
    "RECORD SUBSET SPECIFICATION OPTIONS",
    kMenuRule,
    "1. USE CURRENT STATE-COUNTY CODE SPECIFICATIONS",
    "2. DISPLAY CURRENT SPECIFICATIONS",
    "3. OBTAIN SPECIFICATIONS FROM A FILE",
    "4. SAVE CURRENT SPECIFICATIONS INTO A FILE",
    "5. ENTER NEW SPECIFICATIONS",
    "6. RETURN TO MASTER MENU",
    kMenuRule,
};

// The values count on from 1 to match the numbers printed in kMenu, and the first and last are the
// bounds given to read_menu_choice, so a new option needs its menu line, value and case changed
// together.
enum Choice { kUseCurrent = 1, kDisplay, kLoad, kSave, kEnterNew, kReturnToMenu };

void display_specifications(Shell& shell, const RangeTable& table) {
  constexpr std::string_view kRule = rule(13);
  shell.screen.line("");
  shell.screen.line("AREAS CURRENTLY SPECIFIED");
  shell.screen.line(kRule);
  for (int k = 1; k <= table.count; ++k) {
    const RangeEntry& entry = table.entry(k);
    shell.screen.text(entry.start);
    // An entry with equal codes is shown as one code: 01001 to 01001 prints 01001, while 01001 to
    // 01009 prints 01001-01009.
    if (entry.start != entry.end) {
      shell.screen.text("-");
      shell.screen.text(entry.end);
    }
    shell.screen.end_line();
  }
  shell.screen.line(kRule);
  hit_return(shell);
}

// The specification menu until choice 1 finds a specification to use.
void specification_menu(Shell& shell, RangeTable& table, const DataSetState& data,
                        std::initializer_list<std::string_view> open_files) {
  for (;;) {
    shell.screen.line("");
    for (std::string_view line : kMenu) shell.screen.line(line);
    switch (read_menu_choice(shell, "ENTER NUMBER : ", kUseCurrent, kReturnToMenu)) {
      // A load cancelled at its file name sets the count to 0 but leaves slot 1 alone. If slot 1
      // held 01001 to 01009 before, this choice still returns, and the pass then takes no records.
      case kUseCurrent:
        // Slot 1 tells whether a specification was ever made, whatever the count.
        if (!table.entry(1).end.empty()) return;
        shell.screen.line("CURRENT RANGE SPECS NOT AVAILABLE.");
        hit_return(shell);
        break;
      case kDisplay:
        display_specifications(shell, table);
        break;
      case kLoad:
        load_specifications(shell, table);
        break;
      case kSave:
        save_specifications(shell, table, open_files);
        break;
      case kEnterNew:
        enter_new_specifications(shell, table, data);
        break;
      case kReturnToMenu:
        throw ReturnToMenu{};
    }
  }
}

}  // namespace

void record_subset_dialogue(Shell& shell, SubsetState& state, const DataSetState& data,
                            std::initializer_list<std::string_view> open_files) {
  const std::string answer = line_prompt(shell.screen, "DO YOU WISH TO SELECT A SUBSET OF RECORDS ? (YES/NO) : ");
  if (answer == "N" || answer == "n") {
    set_default_specification(state.ranges);
  } else {
    specification_menu(shell, state.ranges, data, open_files);
  }
  select_items(shell, state.items, data.items.count);
}

}  // namespace datautil
