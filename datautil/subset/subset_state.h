// Program state of data listing and subset output, kept for the whole run:
// the range table outlasts requests, so a specification made for a listing
// serves a later subset; the item selection is set anew by every request.
#pragma once

#include "datautil/subset/chosen_items.h"
#include "datautil/subset/range_table.h"

namespace datautil {

struct SubsetState {
  RangeTable ranges;
  ItemSelection items;
};

}  // namespace datautil
