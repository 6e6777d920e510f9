// The rows of a CSV taken as a data set. The header row names the items:
// the code column (the first, or the one that ImportOptions names), then 1
// to 32 items, each optionally followed by a column named "<item name>
// FLAG" that holds its flags (flags are 0 otherwise); ImportOptions may
// pick the item columns by name instead, ignoring the rest. Trailing columns
// whose header and every cell are empty, and rows whose every cell is empty,
// are passed over. Every further row is one record: a code of 1 to 6
// characters without blank, comma, quote or control character, in
// ascending code order and unique (unless the rows are sorted afterwards),
// and a number in every item column (an optional sign, digits with an
// optional point, an optional exponent of E or e, blanks around it
// dropped), read and rounded as every number is: 16 digits for a value, 7
// for a flag. A code or item name marked as text that a spreadsheet would
// run loses its mark (csv_field.h). The first broken rule stops the import,
// with its line, its column and the column's header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datautil/csv/csv_reader.h"
#include "datautil/csv/form_text.h"
#include "datautil/csv/plain_rows.h"
#include "datautil/dataset/data_set.h"
#include "datautil/numbers/number_form.h"

namespace datautil {

// Reads "VALUE[:FLAG]" into `fill`; false when either is not a number.
bool read_missing_fill(std::string_view text, MissingFill& fill);

// How the CSV is read beyond its default shape.
struct ImportOptions {
  char separator = 0;                     // ',', ';' or '\t'; 0: the header row's
  bool decimal_comma = false;             // "6,8" is 6.8 (and a point is refused)
  std::optional<std::string> code_column;  // the header of the code column
  std::vector<std::string> items;          // the item columns' headers, in order; none: every column
  int code_width = 0;                      // a code of fewer digits gets leading zeros up to it
  std::optional<MissingFill> missing;      // what an empty cell gets; none: it is refused
  bool sort = false;                       // the rows are sorted afterwards: any order taken
};

// Where the records go, in CSV order.
class ImportTarget {
 public:
  virtual ~ImportTarget() = default;
  // The item names, once the header is read and before any record.
  virtual void items(const ItemNameTable& names) = 0;
  // One record from the row that starts on `line`: its code and its pairs as
  // a record line holds them (for each pair a comma, the flag, a comma and
  // the value, each in the standard number form).
  virtual void record(std::string_view code, std::string_view pairs, long line) = 0;
};

class ImportRows : public CsvRowHandler {
 public:
  explicit ImportRows(ImportTarget& target, ImportOptions options = {}) : target_(target), options_(std::move(options)) {}
  bool field(std::string_view text, int column, long line, CsvFault& fault) override;
  bool row_end(int columns, long line, CsvFault& fault) override;

  std::string header_of(int column) const override;
  void use_separator(char separator) override { separator_ = separator; }
  // A row of plain numbers, taken at once (plain_rows.h).
  bool take_line(std::string_view line, long line_number) override;
  // Every row by the general reader alone, as tests and the fuzz target
  // hold the one against the other.
  void take_no_plain_rows() { plain_rows_ = false; }

  // False when no header row was read.
  bool has_header() const { return header_read_; }
  long records() const { return records_; }

 private:
  static constexpr std::size_t kMaxCode = 6;
  static constexpr std::size_t kMaxHeaderColumns = 16384;
  enum class Role : std::uint8_t { kIgnored, kCode, kValue, kFlag, kUnnamed };
  // What a column of the header holds: item `item` (from 0), its value or
  // its flags, the code, nothing, or nothing under no name (every cell must
  // be empty).
  struct Column {
    Role role = Role::kIgnored;
    std::int8_t item = 0;
  };

  bool header_end(long line, CsvFault& fault);
  bool pick_code_column(long line, CsvFault& fault);
  bool pick_named_items(long line, CsvFault& fault);
  bool take_every_item(long line, CsvFault& fault);
  bool add_item(int column, long line, CsvFault& fault);
  void set_flag_column(int column);
  bool code_field(std::string_view text, int column, long line);
  bool number_field(std::string_view text, int column, long line);
  bool pend(long line, int column, std::string what);
  bool refuse_order(std::string_view previous, long line, CsvFault& fault) const;
  void start_row();
  void set_plain_layout();

  ImportTarget& target_;
  const ImportOptions options_;
  bool header_read_ = false;
  // The header: its fields (unmarked), then what each column holds.
  std::vector<std::string> header_;
  std::vector<Column> columns_;  // columns_[c] for column c (from 1)
  int named_ = 0;                // the columns up to the last that has a name
  int code_column_ = 1;
  ItemNameTable names_;
  int item_count_ = 0;        // items named, also beyond the table's 32
  int last_item_column_ = 0;  // the column of the item named last, until its flags
  std::array<bool, kMaxItems> has_flag_column_{};
  // The current row: the first fault in it (reported unless every cell is
  // empty), its code and numbers, and the code before it.
  CsvFault row_fault_;
  bool row_has_text_ = false;
  char code_[kMaxCode] = {};
  std::size_t code_size_ = 0;
  char previous_[kMaxCode] = {};
  std::size_t previous_size_ = 0;
  std::size_t longest_code_ = 0;
  std::array<FormText, kMaxItems> flags_{};
  std::array<FormText, kMaxItems> values_{};
  std::array<bool, kMaxItems> value_missing_{};
  std::string number_;  // a number with its decimal comma made a point; reused
  std::array<char, kPlainRowRoom> pairs_{};  // reused for every record
  long records_ = 0;
  char separator_ = ',';
  // Where a row of plain numbers holds the record's parts, once the header is read.
  bool plain_rows_ = true;
  PlainLayout plain_;
};

}  // namespace datautil
