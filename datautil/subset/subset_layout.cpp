/*
 * Copies the chosen items of each record taken to the output data file, and their names to the
 * dictionary in the same order, so that names and pairs line up.
 */
#include "datautil/subset/subset_layout.h"

#include <span>

namespace datautil {

void SubsetEmitter::emit(const Record& record) {
  if (shows_progress(shell_)) shell_.screen.line(record.code, " SELECTED");
  auto count = static_cast<std::size_t>(items_.count);
  for (std::size_t i = 0; i < count; ++i) {
    // Item numbers count from 1 and pairs from 0: item 3 becomes 2 and takes the pair from 2 up to
    // 3.
    const int item = items_.numbers[i] - 1;
    pieces_[i] = record.pairs(item, item + 1);
  }
  write_record(shell_, kOutputDataFile, record.code, std::span<const std::string_view>(pieces_.data(), count));
}

std::uint64_t SubsetEmitter::wanted() const {
  std::uint64_t bounds = 0;
  for (int i = 0; i < items_.count; ++i) {
    const int item = items_.numbers[static_cast<std::size_t>(i)] - 1;
    // Must cover the same pairs that emit() asks the record for.
    bounds |= Record::wanted_pairs(item, item + 1);
  }
  return bounds;
}

void write_output_dictionary(Shell& shell, int file, const ItemNameTable& names, const ChosenItems& items) {
  for (int i = 0; i < items.count; ++i) {
    write_dictionary_line(shell, file, names.names[static_cast<std::size_t>(items.numbers[static_cast<std::size_t>(i)] - 1)]);
  }
}

}  // namespace datautil
