#include "datautil/subset/range_table.h"

#include "datautil/files/text_reader.h"
#include "datautil/subset/code_order.h"

namespace datautil {

bool within(const RangeEntry& entry, std::string_view code) {
  return !code_above(entry.start, code) && !code_above(code, entry.end);
}

void set_default_specification(RangeTable& table) {
  table.count = 1;
  table.entry(1).start = "00000";
  table.entry(1).end = "56045";
}

void set_every_code_specification(RangeTable& table) {
  table.count = 1;
  table.entry(1).start.clear();
  // A record's code is a text field: at most TextReader::kFieldMax characters.
  table.entry(1).end.assign(TextReader::kFieldMax, '\xff');
}

RangeCheck check_range(const RangeTable& table, int position, std::string_view start, std::string_view end) {
  if (code_above(start, end)) return RangeCheck::kStartAboveEnd;
  // A range may begin exactly at the previous entry's end; a single area
  // before it counts by its code.
  if (position > 1 && code_above(table.entry(position - 1).end, start)) return RangeCheck::kStartBelowPreviousEnd;
  return RangeCheck::kAccepted;
}

}  // namespace datautil
