// The item selection of a request and the items it chooses.
#pragma once

#include <array>

#include "datautil/dataset/data_set.h"

namespace datautil {

// What the user answered at item selection: all items (subset off), or a
// list of item numbers in the order typed, duplicates allowed.
struct ItemSelection {
  static constexpr int kCapacity = kMaxItems;
  std::array<int, kCapacity> list{};  // item numbers, counted from 1
  int count = 0;
  bool subset = false;
};

// Item numbers (from 1) of the chosen items, in order.
struct ChosenItems {
  std::array<int, ItemSelection::kCapacity> numbers{};
  int count = 0;
};

// Items 1 to `item_count` when the subset is off, else the selection list.
ChosenItems chosen_items(const ItemSelection& selection, int item_count);

// The items a data listing shows: at most the first six chosen.
constexpr int kListingLimit = 6;

}  // namespace datautil
