// The range table: the current area-code specification of the run, an
// ordered list of entries of a start and an end code. A single area is an
// entry whose start and end are the same code. Only entries 1 to count
// belong to the specification; the slots above keep what they last held.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace datautil {

struct RangeEntry {
  std::string start;
  std::string end;
};

struct RangeTable {
  static constexpr int kCapacity = 278;
  std::array<RangeEntry, kCapacity> entries;  // entries[0] is entry 1
  int count = 0;

  // True when slot `position` (counted from 1) lies beyond the table.
  bool full(int position) const { return position > kCapacity; }
  // Entry `k`, counted from 1.
  RangeEntry& entry(int k) { return entries[static_cast<std::size_t>(k - 1)]; }
  const RangeEntry& entry(int k) const { return entries[static_cast<std::size_t>(k - 1)]; }
};

// True when `code` lies within `entry`: its start is not above the code and
// the code is not above its end, in code order.
bool within(const RangeEntry& entry, std::string_view code);

// The default specification, taken when the user wants all records: one
// entry, 00000 to 56045. The slots above keep their contents.
void set_default_specification(RangeTable& table);

// The specification that takes every record, whatever its code: one entry
// from the empty code, below every code, to the longest code a record can
// hold made of the highest character, above every other. The slots above
// keep their contents.
void set_every_code_specification(RangeTable& table);

// The ordering rules for an entry about to fill slot `position` (a single
// area is the range from its code to its code).
enum class RangeCheck {
  kAccepted,
  kStartAboveEnd,          // its start is above its end
  kStartBelowPreviousEnd,  // the end of the slot before is above its start
};
RangeCheck check_range(const RangeTable& table, int position, std::string_view start, std::string_view end);

}  // namespace datautil
