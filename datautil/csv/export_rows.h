// A data set's records as CSV rows: the header of "code" and the chosen
// items' names exactly as the dictionary holds them (trailing blanks too),
// each followed by "<name> FLAG" when flags are asked for; then one row a
// record, in file order: the code as the data file holds it and each chosen
// item's value (and flag) as the exact decimal it holds. Fields are quoted where they need it, and text
// that a spreadsheet would run is marked (csv_field.h); LF ends every row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "datautil/csv/csv_output.h"
#include "datautil/dataset/data_set.h"
#include "datautil/subset/chosen_items.h"
#include "datautil/subset/record_pass.h"

namespace datautil {

void write_csv_header(CsvOutput& out, const ItemNameTable& names, const ChosenItems& items, bool flags);

class ExportEmitter : public RecordEmitter {
 public:
  ExportEmitter(CsvOutput& out, const ChosenItems& items, bool flags);
  void emit(const Record& record) override;

 private:
  CsvOutput& out_;
  // The record's fields written in each row, in order: each chosen item's
  // value, then its flag when flags are asked for.
  std::array<std::uint8_t, 2 * kMaxItems> fields_{};
  std::size_t field_count_ = 0;
  std::string code_;  // a code that needs quoting, reused for every record
};

}  // namespace datautil
