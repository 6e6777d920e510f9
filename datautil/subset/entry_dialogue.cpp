#include "datautil/subset/entry_dialogue.h"

#include <string>
#include <string_view>

#include "datautil/shell/dialogues.h"
#include "datautil/subset/area_code_entry.h"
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
  table.count = 0;
  shell.screen.line("");
  for (std::string_view line : kInstructions) shell.screen.line(line);
  for (;;) {
    std::string reply = ask(shell, "ENTER CODE(S) OR 'END' : ");
    remove_blanks(reply);
    AreaCodeEntry entry = classify_entry(reply);
    switch (entry.form) {
      case EntryForm::kEnd:
        table.count = position - 1;
        closing_notice(shell);
        return;
      case EntryForm::kPattern:
        if (position != 1) {
          shell.screen.line("FORM 3 NOT ALLOWED IN COMBINATION WITH OTHER FORMS. LAST ENTRY IGNORED.");
          break;
        }
        {
          const std::string pattern(entry.start);
          scan_pattern(shell, table, data, pattern);
        }
        closing_notice(shell);
        return;
      case EntryForm::kInvalid:
        shell.screen.line("INVALID INPUT. REENTER.");
        break;
      case EntryForm::kSingleArea:
      case EntryForm::kRange:
        if (table.full(position)) {
          shell.screen.line("SPECIFICATION TABLE FULL. LAST ENTRY IGNORED.");
          break;
        }
        // A single area is ordered like a range from its code to its code,
        // so that every entry is ascending and the record pass misses none.
        const RangeCheck check = check_range(table, position, entry.start, entry.end);
        RangeEntry& slot = table.entry(position);
        slot.start = entry.start;
        slot.end = entry.end;
        if (check == RangeCheck::kStartAboveEnd) {
          reject(shell, "LAST ENTRY REJECTED. RANGE START>RANGE END.");
        } else if (check == RangeCheck::kStartBelowPreviousEnd) {
          reject(shell, "LAST ENTRY REJECTED. RANGE START<PRECEEDING RANGE END.");
        } else {
          ++position;
        }
        break;
    }
  }
}

}  // namespace datautil
