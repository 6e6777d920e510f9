/*
 * Turns the user's item choice into output: the emitter writes each taken record's chosen pairs,
 * and output_dictionary picks the matching names in the same order, so that pair and name agree by
 * position.
 */
#include "datautil/subset/subset_layout.h"

#include <span>

namespace datautil {

void SubsetEmitter::emit(const Record& record) {
  if (shows_progress(shell_)) shell_.screen.line(record.code, " SELECTED");
  auto count = static_cast<std::size_t>(items_.count);
  for (std::size_t i = 0; i < count; ++i) {
    // Item numbers count from 1 and pair bounds from 0: item 3 is pairs(2, 3).
    const int item = items_.numbers[i] - 1;
    pieces_[i] = record.pairs(item, item + 1);
  }
  output_.write_record(record.code, std::span<const std::string_view>(pieces_.data(), count));
}

// Must cover the bounds emit() asks for, so both derive them from the item numbers alike.
std::uint64_t SubsetEmitter::wanted() const {
  std::uint64_t bounds = 0;
  for (int i = 0; i < items_.count; ++i) {
    const int item = items_.numbers[static_cast<std::size_t>(i)] - 1;
    bounds |= Record::wanted_pairs(item, item + 1);
  }
  return bounds;
}

ItemNameTable output_dictionary(const ItemNameTable& names, const ChosenItems& items) {
  ItemNameTable chosen;
  for (int i = 0; i < items.count; ++i)
    chosen.names[static_cast<std::size_t>(chosen.count++)] =
        names.names[static_cast<std::size_t>(items.numbers[static_cast<std::size_t>(i)] - 1)];
  return chosen;
}

}  // namespace datautil
