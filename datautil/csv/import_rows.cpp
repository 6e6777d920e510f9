/*
 * Turns CSV rows into records: a code and, for each item, a flag and a value in the standard
 * number form, handed to target_. The first row is collected in header_, and its end settles the
 * role of each column and the layout for plain rows. After that a row arrives either whole through
 * take_line() or cell by cell through field() and row_end(). Both ways keep the same previous
 * code, longest code and record count, so they may alternate from row to row. Faults of single
 * cells wait in row_fault_ for the row's end, since a row of empty cells is passed over.
 */
#include "datautil/csv/import_rows.h"

#include <cstring>

#include "datautil/csv/csv_field.h"
#include "datautil/csv/csv_number.h"
#include "datautil/csv/import_text.h"
#include "datautil/subset/code_order.h"

namespace datautil {
namespace {

bool code_byte_ok(char c) {
  // Without the cast, bytes from 0x80 on would be negative where char is signed, and would fail
  // the comparison with the blank.
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u != 0x7F && c != ',' && c != '"';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) {
  for (char c : text)
    if (!is_digit(c)) return false;
  // An empty text has no digits, though the loop finds nothing against it.
  return !text.empty();
}

// A standard number form of the CSV number `text`, or false.
bool to_form(std::string_view text, Precision precision, FormText& form, bool& overflow) {
  overflow = false;
  // A size of 0 means that the quick way does not take this text; the general reader below then
  // decides whether it is a number.
  if (const std::size_t size = plain_number_form(text, precision, form.chars)) {
    form.size = static_cast<std::uint8_t>(size);
    return true;
  }
  ReadDecimal read;
  if (!read_csv_number(text, precision, read)) return false;
  overflow = read.overflow;
  if (overflow) return false;
  form.size = static_cast<std::uint8_t>(write_number_form(form.chars, read.value, precision));
  return true;
}

}  // namespace

// "-1:2" gives the value -1 and the flag 2; "-1" alone gives the zero flag and leaves has_flag
// false, so that flag columns keep their say. After a false return `fill` may be partly written.
bool read_missing_fill(std::string_view text, MissingFill& fill) {
  const std::size_t colon = text.find(':');
  bool overflow = false;
  if (!to_form(text.substr(0, colon), Precision::kDouble, fill.value, overflow)) return false;
  fill.has_flag = colon != std::string_view::npos;
  fill.flag = kZeroFlag;
  return !fill.has_flag || to_form(text.substr(colon + 1), Precision::kSingle, fill.flag, overflow);
}

bool ImportRows::field(std::string_view text, int column, long line, CsvFault&) {
  if (!header_read_) {
    // The header stops growing at the limit, which bounds its memory; header_end() refuses a
    // header that has reached it.
    if (header_.size() < kMaxHeaderColumns) header_.emplace_back(csv_text(text));
    return true;
  }
  // This must come before the return below: text in a surplus column, or after a fault, still
  // makes the row more than an empty one.
  if (!text.empty()) row_has_text_ = true;
  if (column > static_cast<int>(header_.size()) || row_fault_.set) return true;  // counted at the row's end
  switch (columns_[static_cast<std::size_t>(column)].role) {
    case Role::kIgnored:
      return true;
    case Role::kUnnamed:
      if (!text.empty()) pend(line, column, "a cell in a column that has no name (name it, or pick the items with --items)");
      return true;
    case Role::kCode:
      return code_field(text, column, line);
    default:
      return number_field(text, column, line);
  }
}

bool ImportRows::row_end(int columns, long line, CsvFault& fault) {
  if (!header_read_) return header_end(line, fault);
  // A row of empty cells, as spreadsheets write below the data.
  if (!row_has_text_) {
    // Empty cells may have left a pending fault, such as "no code"; starting the row anew drops
    // it.
    start_row();
    return true;
  }
  if (row_fault_.set) {
    fault = std::move(row_fault_);
    return false;
  }
  const int count = static_cast<int>(header_.size());
  // A row may also stop after the last named column. With the header "code,A,," rows of 4 or 2
  // fields pass, and a row of 3 is refused.
  if (columns != count && columns != named_) {
    return refuse(fault, line, 0,
                  std::to_string(columns) + (columns == 1 ? " field" : " fields") + ", the header has " +
                      std::to_string(count));
  }
  const std::string_view previous(previous_, previous_size_);
  // Equal codes are refused as well as lower ones, so without --sort the records reach target_ in
  // strictly ascending order.
  if (!options_.sort && records_ > 0 && compare_codes(std::string_view(code_, code_size_), previous) <= 0)
    return refuse_order(previous, line, fault);
  char* p = pairs_.data();
  for (int k = 0; k < names_.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Settled here, not in number_field(), because an item's flag column is read after its value
    // and would overwrite the fill. With --missing=-1:2 an empty value cell gives the pair ", 2
    // ,-1 ".
    if (value_missing_[i] && options_.missing->has_flag) {
      flags_[i] = options_.missing->flag;
    } else if (!has_flag_column_[i]) {
      // flags_ lasts from row to row, so a flag filled in for an earlier row has to be reset.
      flags_[i] = kZeroFlag;
    }
    *p++ = ',';
    std::memcpy(p, flags_[i].chars, flags_[i].size);
    p += flags_[i].size;
    *p++ = ',';
    std::memcpy(p, values_[i].chars, values_[i].size);
    p += values_[i].size;
  }
  // Both views point into members that the next row overwrites.
  target_.record(std::string_view(code_, code_size_),
                 std::string_view(pairs_.data(), static_cast<std::size_t>(p - pairs_.data())), line);
  std::memcpy(previous_, code_, code_size_);
  previous_size_ = code_size_;
  ++records_;
  start_row();
  return true;
}

// Copies the header's findings into plain_, which read_plain_row() works from. columns_ and
// code_column_ count from 1, the layout from 0: a value in column 3 is stored as 2.
void ImportRows::set_plain_layout() {
  // Rows of more columns, and rows that lack their trailing empty cells,
  // are the general reader's.
  plain_rows_ = plain_rows_ && static_cast<int>(header_.size()) <= kPlainColumnsMax;
  if (!plain_rows_) return;
  plain_.separator = separator_;
  plain_.columns = static_cast<int>(header_.size());
  plain_.code_column = code_column_ - 1;
  plain_.code_width = options_.code_width;
  plain_.decimal_comma = options_.decimal_comma;
  plain_.missing = options_.missing;
  plain_.items = names_.count;
  // Items without a flag column keep -1.
  plain_.flag_column.fill(-1);
  for (int c = 1; c <= plain_.columns; ++c) {
    const Column column = columns_[static_cast<std::size_t>(c)];
    const auto item = static_cast<std::size_t>(column.item);
    if (column.role == Role::kValue) plain_.value_column[item] = static_cast<std::int16_t>(c - 1);
    if (column.role == Role::kFlag) plain_.flag_column[item] = static_cast<std::int16_t>(c - 1);
    if (column.role == Role::kUnnamed) plain_.empty_column.set(static_cast<std::size_t>(c - 1));
  }
}

// Returning false leaves the row to field() and row_end(), which start it from the beginning;
// until the row is accepted, the previous code and the counters are left alone.
bool ImportRows::take_line(std::string_view line, long line_number) {
  if (!header_read_ || !plain_rows_) return false;
  PlainRow row;
  if (!read_plain_row(line, plain_, pairs_, row)) return false;
  // A row out of order is not refused here: row_end() compares the codes again and words the
  // fault.
  if (!options_.sort && records_ > 0 && !code_above(row.code, std::string_view(previous_, previous_size_)))
    return false;
  target_.record(row.code, row.pairs, line_number);
  std::memcpy(previous_, row.code.data(), row.code.size());
  previous_size_ = row.code.size();
  // refuse_order() derives the width it suggests from this, so both ways of reading must keep it
  // up to date.
  if (previous_size_ > longest_code_) longest_code_ = previous_size_;
  ++records_;
  return true;
}

// values_ and flags_ are not cleared: number_field() and row_end() write them anew for each row
// that is recorded.
void ImportRows::start_row() {
  row_fault_ = CsvFault{};
  row_has_text_ = false;
  value_missing_.fill(false);
}

// Returns true so that the reading goes on to the row's end, where row_end() hands the fault over
// or drops it with an empty row. field() skips the cells after it, so a row's first fault is the
// one reported.
bool ImportRows::pend(long line, int column, std::string what) {
  refuse(row_fault_, line, column, std::move(what));
  row_fault_.header = header_of(column);
  return true;
}

std::string ImportRows::header_of(int column) const {
  if (column < 1 || column > static_cast<int>(header_.size())) return "";
  return shown(header_[static_cast<std::size_t>(column - 1)]);
}

// Expects a code that is not above `previous`: an equal one is a duplicate, any other is out of
// order.
bool ImportRows::refuse_order(std::string_view previous, long line, CsvFault& fault) const {
  const std::string_view code(code_, code_size_);
  if (compare_codes(code, previous) == 0)
    return refuse(fault, line, 0, "codes not unique (" + std::string(code) + " twice)");
  std::string what = "codes not ascending (" + std::string(code) + " after " + std::string(previous);
  // 8007 before 19000: whole numbers in ascending order, once of fewer
  // digits than they had.
  const std::size_t width = longest_code_ > code.size() ? longest_code_ : code.size();
  // 19000 after 8007 meets all of this and suggests --code-width=5. 10 after 9 is too short to
  // tell and gets the advice to sort, as does any pair once the width asked for is already that
  // large.
  if (all_digits(code) && all_digits(previous) && previous.size() < code.size() && code.size() >= 3 &&
      code.front() != '0' && static_cast<int>(width) > options_.code_width) {
    what += "; codes that lost their leading zeros? --code-width=" + std::to_string(width) + " restores them)";
  } else {
    what += "; --sort sorts the rows)";
  }
  return refuse(fault, line, 0, what);
}

bool ImportRows::code_field(std::string_view field, int column, long line) {
  const std::string_view text = csv_text(field);
  if (text.empty()) return pend(line, column, "no code");
  const auto width = static_cast<std::size_t>(options_.code_width);
  // Tested before padding and length, so that such a code is refused with its likely cause and not
  // merely as too long.
  if (width > 0 && written_as_number(text))
    return pend(line, column,
                "a code written as a number: " + shown(text) +
                    " (write the codes as text, or read them as text: dtype={\"code\": str})");
  // With a width of 5, "1001" gets one zero in front and becomes 01001. Codes with other
  // characters, or already that long, are kept as they stand.
  if (width > 0 && all_digits(text) && text.size() < width) {
    std::memset(code_, '0', width - text.size());
    std::memcpy(code_ + (width - text.size()), text.data(), text.size());
    code_size_ = width;
  } else {
    // The length is checked before the copy into code_.
    if (text.size() > kMaxCode) return pend(line, column, "code longer than 6 characters: " + shown(text));
    for (char c : text)
      if (!code_byte_ok(c))
        return pend(line, column, "code holds a blank, comma, quote or control character: " + shown(text));
    std::memcpy(code_, text.data(), text.size());
    code_size_ = text.size();
  }
  if (code_size_ > longest_code_) longest_code_ = code_size_;
  return true;
}

bool ImportRows::number_field(std::string_view field, int column, long line) {
  const Column role = columns_[static_cast<std::size_t>(column)];
  const bool flag = role.role == Role::kFlag;
  const auto item = static_cast<std::size_t>(role.item);
  // The result goes straight into the item's slot, from which row_end() builds the record.
  FormText& form = (flag ? flags_ : values_)[item];
  std::string_view text = without_blanks(field);
  // Words such as "NA" stand for a missing value only; in a flag column they go on to be read as a
  // number.
  if (text.empty() || (!flag && is_missing_word(text))) {
    if (!options_.missing) {
      if (text.empty()) return pend(line, column, "empty cell (--missing=VALUE fills empty cells)");
      return pend(line, column, "not a number: " + shown(text) + " (--missing=VALUE fills missing values)");
    }
    if (flag) {
      form = options_.missing->flag;
    } else {
      form = options_.missing->value;
      // Tells row_end() to put the fill's flag, if one was given, over whatever the flag column
      // holds.
      value_missing_[item] = true;
    }
    return true;
  }
  if (options_.decimal_comma) {
    // A point must be refused before the commas are replaced: "1.234" would otherwise pass as a
    // number just above 1.
    if (text.find('.') != std::string_view::npos) return pend(line, column, "not a number: " + shown(text));
    number_.assign(text);
    for (char& c : number_)
      if (c == ',') c = '.';
    // `text` now points into number_, which must stay unchanged until the number is read.
    text = number_;
  }
  bool overflow = false;
  if (to_form(text, flag ? Precision::kSingle : Precision::kDouble, form, overflow)) return true;
  // The message shows the cell as written, with its decimal comma, not the converted copy.
  if (overflow) return pend(line, column, "number too large: " + shown(without_blanks(field)));
  return pend(line, column, "not a number: " + shown(without_blanks(field)));
}

}  // namespace datautil
