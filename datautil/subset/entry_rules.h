// The rules of the entry dialogue for one entry: its form, the pattern
// that must stand alone, the table's capacity and the ascending order of
// ranges. Shared by the dialogue and by the command words that give the
// same entries.
#pragma once

#include "datautil/subset/area_code_entry.h"
#include "datautil/subset/range_table.h"

namespace datautil {

enum class EntryOutcome {
  kAccepted,               // stored in slot `position`
  kEnd,                    // "END": the specification is entries 1 to position - 1
  kPattern,                // a pattern as the first entry: the scan of the data file takes over
  kPatternNotFirst,        // a pattern after other entries: ignored
  kInvalid,                // no form: ignored
  kTableFull,              // no slot left: ignored
  kStartAboveEnd,          // rejected (it stays in the slot, which is not counted)
  kStartBelowPreviousEnd,  // rejected likewise
};

// Takes `entry` as the entry for slot `position` (counted from 1) of
// `table`, which holds the accepted entries before it.
EntryOutcome take_entry(RangeTable& table, int position, const AreaCodeEntry& entry);

}  // namespace datautil
