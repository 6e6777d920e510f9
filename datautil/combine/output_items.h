// The items of a combined record: which input each comes from and which of
// its items it is, in output order, and the dialogue that chooses them.
#pragma once

#include <array>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"

namespace datautil {

struct OutputItem {
  int source;  // 0 for input 1, 1 for input 2
  int item;    // index into that input's item name table (item number - 1)
};

// At most 32 entries; the same item may stand more than once.
struct OutputItemList {
  std::array<OutputItem, kMaxItems> entries{};
  int count = 0;
};

// Every item of input 1, then every item of input 2, into `list`; false,
// with `list` empty, when they are more than 32 in all.
bool take_all_items(const ItemNameTable& input1, const ItemNameTable& input2, OutputItemList& list);

// Shows the selection mode menu on a cleared screen and fills `list`:
// choice 1 takes all items (refused when they are more than 32 in all);
// choice 2 takes items one by one until a reply holding "END" or "end"
// (refused before the first item, unless neither input has an item).
void select_output_items(Shell& shell, const ItemNameTable& input1, const ItemNameTable& input2,
                         OutputItemList& list);

// The names of the items of `list`, in order: the output's dictionary.
ItemNameTable output_names(const ItemNameTable& input1, const ItemNameTable& input2, const OutputItemList& list);

}  // namespace datautil
