/*
 * Runs the typing of a new specification as a loop: each reply loses its blanks, is classified and
 * goes to take_entry, which stores or refuses it. The loop keeps just the slot number, which moves
 * on only after an accepted entry, so a refused reply is followed by another try at the same slot.
 * It ends at END or at a leading pattern, whose codes scan_pattern collects from the data file.
 */
#include "datautil/subset/entry_dialogue.h"

#include <string>
#include <string_view>

#include "datautil/shell/dialogues.h"
#include "datautil/subset/area_code_entry.h"
#include "datautil/subset/entry_rules.h"
#include "datautil/subset/pattern_scan.h"
#include "datautil/console/rule.h"

namespace datautil {

namespace {

constexpr std::string_view kRule = rule(73);

constexpr std::string_view kInstructions[] = {
    "ENTER STATE-COUNTY CODES. THREE FORMS ARE VALID.",
    kRule,
    "FORM 1 : <GEOCODE>-<GEOCODE>            SPECIFIES A RANGE",
    "FORM 2 : <GEOCODE>                      SPECIFIES A SINGLE AREA.",
    "GEOCODE FOR COUNTIES IS 5 DIGITS : <STATE CODE><COUNTY CODE>",
    "GEOCODE FOR CITIES IS 6 DIGITS   : <STATE CODE><CITY CODE>",
    "FORM 3 : SAME AS FORM 2 BUT CONTAINING DON'T CARE CHARACTERS ('?').",
    "E.G. ??000 FOR COUNTIES SPECIFIES A GROUP OF 52 RECORDS, THE U.S. TOTAL RECORD",
    "50 STATE TOTAL RECORDS AND A RECORD FOR THE DISTRICT OF COLUMBIA.",
    "FORM 3 MUST BE USED ALONE. FORMS 1 AND 2 MAY BE INTERMIXED AND REPEATED",
    "BUT ALL CODES MUST BE IN ASCENDING SEQUENCE.",
    kRule,
};

void reject(Shell& shell, std::string_view message) {
  shell.screen.line(message);
  hit_return(shell);
}

}  // namespace

void closing_notice(Shell& shell) {
  shell.screen.line("THE AREA CODES SELECTED ARE NOW THE CURRENT SPECIFICATIONS.");
  hit_return(shell);
  shell.screen.line("");
}

void enter_new_specifications(Shell& shell, RangeTable& table, const DataSetState& data) {
  int position = 1;  // the slot the next accepted entry fills
  // Stays 0 while entries are typed, since take_entry fills slots without touching the count.
  table.count = 0;
  shell.screen.line("");
  for (std::string_view line : kInstructions) shell.screen.line(line);
  for (;;) {
    std::string reply = ask(shell, "ENTER CODE(S) OR 'END' : ");
    remove_blanks(reply);
    const AreaCodeEntry entry = classify_entry(reply);
    switch (take_entry(table, position, entry)) {
      case EntryOutcome::kAccepted:
        ++position;
        break;
      case EntryOutcome::kEnd:
        // Three accepted entries leave `position` at 4 and give a count of 3; END as the first
        // reply gives an empty specification.
        table.count = position - 1;
        closing_notice(shell);
        return;
      case EntryOutcome::kPattern:
        // The scan sets the count itself and gives its own notice when the table fills.
        scan_pattern(shell, table, data, std::string(entry.start));
        closing_notice(shell);
        return;
      case EntryOutcome::kPatternNotFirst:
        shell.screen.line(menu_line(Refusal::kPatternNotAlone));
        break;
      case EntryOutcome::kInvalid:
        shell.screen.line(menu_line(Refusal::kEntryInvalid));
        break;
      case EntryOutcome::kTableFull:
        shell.screen.line(menu_line(Refusal::kEntryTableFull));
        break;
      // The refused codes are already in the slot, but the next accepted entry overwrites them and
      // END leaves them uncounted.
      case EntryOutcome::kStartAboveEnd:
        reject(shell, "LAST ENTRY REJECTED. RANGE START>RANGE END.");
        break;
      case EntryOutcome::kStartBelowPreviousEnd:
        reject(shell, "LAST ENTRY REJECTED. RANGE START<PRECEEDING RANGE END.");
        break;
    }
  }
}

}  // namespace datautil
