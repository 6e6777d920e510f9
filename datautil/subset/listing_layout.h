// The screen table of a data listing: heading, rule lines and one line per
// record (the code in six positions, a blank, then per listed item its flag
// in two positions and its value in ten).
#pragma once

#include "datautil/dataset/data_set.h"
#include "datautil/console/screen.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/record_pass.h"

namespace datautil {

// "  ID   ", then per item four blanks and the first 8 characters of its name.
void print_table_heading(Screen& screen, const ItemNameTable& names, const ChosenItems& items);

// "------  ", "----------- " per item but the last, "-----------" for the last.
void print_rule_line(Screen& screen, const ChosenItems& items);

// Shows every record taken as a line of the table.
class ListingEmitter : public RecordEmitter {
 public:
  ListingEmitter(Screen& screen, const ChosenItems& items) : screen_(screen), items_(items) {}
  void emit(const Record& record) override;
  // The bounds of the numbers shown.
  std::uint64_t wanted() const override;

 private:
  Screen& screen_;
  const ChosenItems& items_;
};

}  // namespace datautil
