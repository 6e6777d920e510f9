// The header row of an import: which column holds the codes, which the
// items and their flags, which are passed over.
#include <algorithm>

#include "datautil/csv/import_rows.h"
#include "datautil/csv/import_text.h"

namespace datautil {
namespace {

constexpr std::string_view kFlagSuffix = " FLAG";
// A dictionary line holds at most this many characters.
constexpr std::size_t kMaxName = 255;

bool is_flag_column_of(std::string_view header, std::string_view name) {
  return header.size() == name.size() + kFlagSuffix.size() && header.starts_with(name) && header.ends_with(kFlagSuffix);
}

}  // namespace

bool ImportRows::header_end(long line, CsvFault& fault) {
  if (header_.size() >= kMaxHeaderColumns)
    return refuse(fault, line, 0, "more than " + std::to_string(kMaxHeaderColumns - 1) + " columns");
  const int count = static_cast<int>(header_.size());
  named_ = count;
  while (named_ > 0 && header_[static_cast<std::size_t>(named_ - 1)].empty()) --named_;
  columns_.assign(header_.size() + 1, Column{});
  // Trailing columns of no name: every cell must be empty.
  for (int c = named_ + 1; c <= count; ++c) columns_[static_cast<std::size_t>(c)].role = Role::kUnnamed;
  if (!pick_code_column(line, fault)) return false;
  if (!(options_.items.empty() ? take_every_item(line, fault) : pick_named_items(line, fault))) return false;
  if (item_count_ == 0) return refuse(fault, line, 0, "no items, at least 1 after the code column");
  if (item_count_ > kMaxItems)
    return refuse(fault, line, 0, std::to_string(item_count_) + " items, at most " + std::to_string(kMaxItems));
  header_read_ = true;
  start_row();
  target_.items(names_);
  set_plain_layout();
  return true;
}

bool ImportRows::pick_code_column(long line, CsvFault& fault) {
  if (options_.code_column) {
    const auto found = std::find(header_.begin(), header_.end(), *options_.code_column);
    if (found == header_.end())
      return refuse(fault, line, 0, "no column named " + shown(*options_.code_column) + " for --code-column");
    code_column_ = static_cast<int>(found - header_.begin()) + 1;
  } else if (header_.empty() || header_.front().empty()) {
    return refuse(fault, line, 0,
                  "column 1 has no name (a data frame's index? write it with index=False, or name the code column "
                  "with --code-column)");
  }
  columns_[static_cast<std::size_t>(code_column_)].role = Role::kCode;
  return true;
}

bool ImportRows::take_every_item(long line, CsvFault& fault) {
  for (int c = 1; c <= named_; ++c) {
    if (c == code_column_) continue;
    const std::string& header = header_[static_cast<std::size_t>(c - 1)];
    // Beside a named code column, a column of no name is a data frame's
    // index: passed over. Otherwise it is an item of no name, as a
    // dictionary may hold one.
    if (header.empty() && options_.code_column) continue;
    if (last_item_column_ == c - 1 && c > 1 && is_flag_column_of(header, header_[static_cast<std::size_t>(c - 2)])) {
      set_flag_column(c);
      continue;
    }
    if (!add_item(c, line, fault)) return false;
  }
  return true;
}

bool ImportRows::pick_named_items(long line, CsvFault& fault) {
  const std::vector<std::string>& wanted = options_.items;
  for (auto name = wanted.begin(); name != wanted.end(); ++name) {
    if (std::find(wanted.begin(), name, *name) != name)
      return refuse(fault, line, 0, "--items names " + shown(*name) + " twice");
    int found = 0;
    for (int c = 1; c <= static_cast<int>(header_.size()) && found == 0; ++c)
      if (c != code_column_ && header_[static_cast<std::size_t>(c - 1)] == *name) found = c;
    if (found == 0) return refuse(fault, line, 0, "no column named " + shown(*name) + " for --items");
    if (!add_item(found, line, fault)) return false;
    const int next = found + 1;
    if (next <= static_cast<int>(header_.size()) && next != code_column_ &&
        is_flag_column_of(header_[static_cast<std::size_t>(next - 1)], *name))
      set_flag_column(next);
  }
  // The rest is passed over, whatever its name.
  for (Column& column : columns_)
    if (column.role == Role::kUnnamed) column.role = Role::kIgnored;
  return true;
}

void ImportRows::set_flag_column(int column) {
  // The flags of the item just added; counted, not kept, beyond the 32.
  last_item_column_ = 0;
  if (item_count_ > kMaxItems) return;
  columns_[static_cast<std::size_t>(column)] = {Role::kFlag, static_cast<std::int8_t>(item_count_ - 1)};
  has_flag_column_[static_cast<std::size_t>(item_count_ - 1)] = true;
}

bool ImportRows::add_item(int column, long line, CsvFault& fault) {
  const std::string& name = header_[static_cast<std::size_t>(column - 1)];
  if (name.size() > kMaxName)
    return refuse(fault, line, column, "item name longer than " + std::to_string(kMaxName) + " characters");
  if (has_dictionary_breaker(name))
    return refuse(fault, line, column, "item name holds a line end or a control character: " + shown(name));
  ++item_count_;
  last_item_column_ = column;
  if (item_count_ <= kMaxItems) {
    names_.names[static_cast<std::size_t>(item_count_ - 1)] = name;
    names_.count = item_count_;
    columns_[static_cast<std::size_t>(column)] = {Role::kValue, static_cast<std::int8_t>(item_count_ - 1)};
  }
  return true;
}

}  // namespace datautil
