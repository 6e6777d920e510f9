#include "datautil/subset/entry_rules.h"

namespace datautil {

EntryOutcome take_entry(RangeTable& table, int position, const AreaCodeEntry& entry) {
  switch (entry.form) {
    case EntryForm::kEnd:
      return EntryOutcome::kEnd;
    case EntryForm::kPattern:
      return position == 1 ? EntryOutcome::kPattern : EntryOutcome::kPatternNotFirst;
    case EntryForm::kInvalid:
      return EntryOutcome::kInvalid;
    case EntryForm::kSingleArea:
    case EntryForm::kRange:
      break;
  }
  if (table.full(position)) return EntryOutcome::kTableFull;
  // A single area is ordered like a range from its code to its code, so
  // that every entry is ascending and the record pass misses none.
  const RangeCheck check = check_range(table, position, entry.start, entry.end);
  RangeEntry& slot = table.entry(position);
  slot.start = entry.start;
  slot.end = entry.end;
  switch (check) {
    case RangeCheck::kStartAboveEnd:
      return EntryOutcome::kStartAboveEnd;
    case RangeCheck::kStartBelowPreviousEnd:
      return EntryOutcome::kStartBelowPreviousEnd;
    case RangeCheck::kAccepted:
      break;
  }
  return EntryOutcome::kAccepted;
}

}  // namespace datautil
