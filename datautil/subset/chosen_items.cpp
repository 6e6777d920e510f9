/*
 * Fills the fixed-size result either from the typed list or by counting up from 1.
 */
#include "datautil/subset/chosen_items.h"

namespace datautil {

ChosenItems chosen_items(const ItemSelection& selection, int item_count) {
  ChosenItems chosen;
  if (selection.subset) {
    chosen.numbers = selection.list;
    chosen.count = selection.count;
  } else {
    // Capped at the array's size, so the loop below cannot write past it.
    chosen.count = item_count < ItemSelection::kCapacity ? item_count : ItemSelection::kCapacity;
    for (int i = 0; i < chosen.count; ++i) chosen.numbers[static_cast<std::size_t>(i)] = i + 1;
  }
  return chosen;
}

}  // namespace datautil
