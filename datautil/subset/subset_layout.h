// Subset output: every record taken goes to the output data file with the
// chosen items' pairs in their order and is named on the screen with
// " SELECTED"; the output dictionary holds the chosen items' names.
#pragma once

#include <array>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/dataset/output_files.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/record_pass.h"

namespace datautil {

// Writes every record taken to the output data set's data file, each chosen
// pair as the record holds it, in its standard number form.
class SubsetEmitter : public RecordEmitter {
 public:
  SubsetEmitter(Shell& shell, OutputFiles& output, const ChosenItems& items)
      : shell_(shell), output_(output), items_(items) {}
  void emit(const Record& record) override;
  std::uint64_t wanted() const override;

 private:
  Shell& shell_;
  OutputFiles& output_;
  const ChosenItems& items_;
  std::array<std::string_view, ItemSelection::kCapacity> pieces_{};  // reused for every record
};

// The chosen items' names, in their order: the output's dictionary.
ItemNameTable output_dictionary(const ItemNameTable& names, const ChosenItems& items);

}  // namespace datautil
