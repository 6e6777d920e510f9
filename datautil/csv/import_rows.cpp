#include "datautil/csv/import_rows.h"

#include <cstring>

#include "datautil/csv/csv_field.h"
#include "datautil/csv/csv_number.h"
#include "datautil/subset/code_order.h"

namespace datautil {
namespace {

constexpr std::string_view kFlagSuffix = " FLAG";
// A dictionary line holds at most this many characters.
constexpr std::size_t kMaxName = 255;
// Of a field quoted in a message, at most this many characters.
constexpr std::size_t kShownMax = 40;

// `text` as a message shows it: control characters as "?", a long text cut.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, kShownMax)) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
  if (text.size() > kShownMax) out += "...";
  return out;
}

// Bytes that no dictionary line can hold: the line ends, the end-of-file
// mark and the NUL that readers pass over.
bool has_dictionary_breaker(std::string_view name) {
  return name.find_first_of(std::string_view("\r\n\x1a\0", 4)) != std::string_view::npos;
}

bool code_byte_ok(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u != 0x7F && c != ',' && c != '"';
}

}  // namespace

bool ImportRows::field(std::string_view text, int column, long line, CsvFault& fault) {
  if (!header_read_) return header_field(text, column, line, fault);
  if (column > column_count_) return true;  // counted at the row's end
  if (column == kCodeColumn) return code_field(text, line, fault);
  return number_field(text, column, line, fault);
}

bool ImportRows::row_end(int columns, long line, CsvFault& fault) {
  if (!header_read_) return header_end(line, fault);
  if (columns != column_count_) {
    return refuse(fault, line, 0,
                  std::to_string(columns) + (columns == 1 ? " field" : " fields") + ", the header has " +
                      std::to_string(column_count_));
  }
  char* p = pairs_.data();
  for (int k = 0; k < names_.count; ++k) {
    const FormText& flag = flags_[static_cast<std::size_t>(k)];
    const FormText& value = values_[static_cast<std::size_t>(k)];
    *p++ = ',';
    std::memcpy(p, flag.chars, flag.size);
    p += flag.size;
    *p++ = ',';
    std::memcpy(p, value.chars, value.size);
    p += value.size;
  }
  target_.record(std::string_view(code_, code_size_), std::string_view(pairs_.data(), static_cast<std::size_t>(p - pairs_.data())));
  std::memcpy(previous_, code_, code_size_);
  previous_size_ = code_size_;
  ++records_;
  return true;
}

bool ImportRows::header_field(std::string_view field, int column, long line, CsvFault& fault) {
  if (column == kCodeColumn) return true;
  const std::string_view text = csv_text(field);
  if (last_was_item_ && text.size() == last_name_.size() + kFlagSuffix.size() && text.starts_with(last_name_) &&
      text.ends_with(kFlagSuffix)) {
    if (item_count_ <= kMaxItems) columns_[static_cast<std::size_t>(column)] = {static_cast<std::int8_t>(item_count_ - 1), true};
    last_was_item_ = false;
    column_count_ = column;
    return true;
  }
  if (text.size() > kMaxName)
    return refuse(fault, line, column, "item name longer than " + std::to_string(kMaxName) + " characters");
  if (has_dictionary_breaker(text))
    return refuse(fault, line, column, "item name holds a line end or a control character: " + shown(text));
  ++item_count_;
  if (item_count_ <= kMaxItems) {
    names_.names[static_cast<std::size_t>(item_count_ - 1)].assign(text);
    names_.count = item_count_;
    columns_[static_cast<std::size_t>(column)] = {static_cast<std::int8_t>(item_count_ - 1), false};
  }
  last_name_.assign(text);
  last_was_item_ = true;
  column_count_ = column;
  return true;
}

bool ImportRows::header_end(long line, CsvFault& fault) {
  if (item_count_ == 0) return refuse(fault, line, 0, "no items, at least 1 after the code column");
  if (item_count_ > kMaxItems)
    return refuse(fault, line, 0, std::to_string(item_count_) + " items, at most " + std::to_string(kMaxItems));
  header_read_ = true;
  static constexpr char kZeroFlag[] = " 0 ";
  for (FormText& flag : flags_) {
    std::memcpy(flag.chars, kZeroFlag, 3);
    flag.size = 3;
  }
  target_.items(names_);
  set_plain_layout();
  return true;
}

void ImportRows::set_plain_layout() {
  plain_.columns = column_count_;
  plain_.code_column = kCodeColumn - 1;
  plain_.items = names_.count;
  plain_.flag_column.fill(-1);
  for (int c = kCodeColumn + 1; c <= column_count_; ++c) {
    const Column role = columns_[static_cast<std::size_t>(c)];
    auto& column = role.flag ? plain_.flag_column : plain_.value_column;
    column[static_cast<std::size_t>(role.item)] = static_cast<std::int16_t>(c - 1);
  }
}

bool ImportRows::take_line(std::string_view line, long line_number) {
  (void)line_number;
  if (!header_read_ || !plain_rows_) return false;
  PlainRow row;
  if (!read_plain_row(line, plain_, pairs_, row)) return false;
  if (records_ > 0 && !code_above(row.code, std::string_view(previous_, previous_size_))) return false;
  target_.record(row.code, row.pairs);
  std::memcpy(previous_, row.code.data(), row.code.size());
  previous_size_ = row.code.size();
  ++records_;
  return true;
}

bool ImportRows::code_field(std::string_view field, long line, CsvFault& fault) {
  const std::string_view text = csv_text(field);
  if (text.empty()) return refuse(fault, line, kCodeColumn, "no code");
  if (text.size() > kMaxCode)
    return refuse(fault, line, kCodeColumn, "code longer than 6 characters: " + shown(text));
  for (char c : text)
    if (!code_byte_ok(c))
      return refuse(fault, line, kCodeColumn, "code holds a blank, comma, quote or control character: " + shown(text));
  const std::string_view previous(previous_, previous_size_);
  if (records_ > 0) {
    const int order = compare_codes(text, previous);
    if (order == 0) return refuse(fault, line, 0, "codes not unique (" + std::string(text) + " twice)");
    if (order < 0)
      return refuse(fault, line, 0,
                    "codes not ascending (" + std::string(text) + " after " + std::string(previous) + ")");
  }
  std::memcpy(code_, text.data(), text.size());
  code_size_ = text.size();
  return true;
}

bool ImportRows::number_field(std::string_view text, int column, long line, CsvFault& fault) {
  const Column role = columns_[static_cast<std::size_t>(column)];
  const Precision precision = role.flag ? Precision::kSingle : Precision::kDouble;
  FormText& form = (role.flag ? flags_ : values_)[static_cast<std::size_t>(role.item)];
  if (const std::size_t size = plain_number_form(text, precision, form.chars)) {
    form.size = static_cast<std::uint8_t>(size);
    return true;
  }
  ReadDecimal read;
  if (!read_csv_number(text, precision, read)) {
    if (text.empty()) return refuse(fault, line, column, "no number");
    return refuse(fault, line, column, "not a number: " + shown(text));
  }
  if (read.overflow) return refuse(fault, line, column, "number too large: " + shown(text));
  form.size = static_cast<std::uint8_t>(write_number_form(form.chars, read.value, precision));
  return true;
}

}  // namespace datautil
