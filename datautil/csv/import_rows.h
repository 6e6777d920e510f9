// The rows of a CSV taken as a data set. The header row names the items:
// its first column the code column (any name), then 1 to 32 items, each
// optionally followed by a column named "<item name> FLAG" that holds its
// flags (flags are 0 otherwise). Every further row is one record: a code of
// 1 to 6 characters without blank, comma, quote or control character, in
// ascending code order and unique, and a number in every other column (an
// optional sign, digits with an optional point, an optional exponent of E
// or e), read and rounded as every number is: 16 digits for a value, 7 for
// a flag. A code or item name marked as text that a spreadsheet would run
// loses its mark (csv_field.h). The first broken rule stops the import,
// with its line and column.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "datautil/csv/csv_reader.h"
#include "datautil/csv/plain_rows.h"
#include "datautil/dataset/data_set.h"
#include "datautil/numbers/number_form.h"

namespace datautil {

// Where the records go, in CSV order.
class ImportTarget {
 public:
  virtual ~ImportTarget() = default;
  // The item names, once the header is read and before any record.
  virtual void items(const ItemNameTable& names) = 0;
  // One record: its code and its pairs as a record line holds them (for
  // each pair a comma, the flag, a comma and the value, each in the
  // standard number form).
  virtual void record(std::string_view code, std::string_view pairs) = 0;
};

class ImportRows : public CsvRowHandler {
 public:
  explicit ImportRows(ImportTarget& target) : target_(target) {}
  bool field(std::string_view text, int column, long line, CsvFault& fault) override;
  bool row_end(int columns, long line, CsvFault& fault) override;
  // A row of plain numbers, taken at once (plain_rows.h).
  bool take_line(std::string_view line, long line_number) override;
  // Every row by the general reader alone, as tests and the fuzz target
  // hold the one against the other.
  void take_no_plain_rows() { plain_rows_ = false; }

  // False when no header row was read.
  bool has_header() const { return header_read_; }
  long records() const { return records_; }

 private:
  static constexpr int kCodeColumn = 1;
  static constexpr int kMaxColumns = 1 + 2 * kMaxItems;
  static constexpr std::size_t kMaxCode = 6;
  // What a column of the header holds: item `item` (from 0), its value or
  // its flags.
  struct Column {
    std::int8_t item = 0;
    bool flag = false;
  };
  struct FormText {
    char chars[kNumberFormMax];
    std::uint8_t size = 0;
  };

  bool header_field(std::string_view text, int column, long line, CsvFault& fault);
  bool header_end(long line, CsvFault& fault);
  void set_plain_layout();
  bool code_field(std::string_view text, long line, CsvFault& fault);
  bool number_field(std::string_view text, int column, long line, CsvFault& fault);

  ImportTarget& target_;
  bool header_read_ = false;
  // The header.
  ItemNameTable names_;
  int item_count_ = 0;          // items named, also beyond the table's 32
  std::string last_name_;       // the last item column's name
  bool last_was_item_ = false;  // the column before is an item's value column
  std::array<Column, kMaxColumns + 1> columns_{};  // columns_[c] for column c
  int column_count_ = 0;
  // The current row and the code before it.
  char code_[kMaxCode] = {};
  std::size_t code_size_ = 0;
  char previous_[kMaxCode] = {};
  std::size_t previous_size_ = 0;
  std::array<FormText, kMaxItems> flags_{};
  std::array<FormText, kMaxItems> values_{};
  std::array<char, kMaxItems * kPairTextMax> pairs_{};  // reused for every record
  long records_ = 0;
  // Where a row of plain numbers holds the record's parts, once the header is read.
  bool plain_rows_ = true;
  PlainLayout plain_;
};

}  // namespace datautil
