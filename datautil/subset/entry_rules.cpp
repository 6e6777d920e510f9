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
  // A single area is not compared with the entries before it.
  const RangeCheck check = entry.form == EntryForm::kRange ? check_range(table, position, entry.start, entry.end)
                                                           : RangeCheck::kAccepted;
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
