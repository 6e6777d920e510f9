// Item selection: all items of the data set, or item numbers in the order
// the user types them; and the six-item limit of the data listing.
#pragma once

#include "datautil/shell/shell.h"
#include "datautil/subset/chosen_items.h"

namespace datautil {

// Asks "DO YOU WISH TO SELECT A SUBSET OF ITEMS (YES/NO) ? : " and, on a yes,
// item numbers 1 to `item_count` until a reply holding "E" or "e". At most
// 32 numbers are taken; a yes followed at once by the end takes all items.
void select_items(Shell& shell, ItemSelection& selection, int item_count);

// Tells the user that a data listing lists the first six of the chosen
// items ("MORE THAN 6 ITEMS REQUESTED. ONLY FIRST SIX WILL BE LISTED.").
void listing_limit_notice(Shell& shell);

}  // namespace datautil
