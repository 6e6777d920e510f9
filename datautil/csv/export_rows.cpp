#include "datautil/csv/export_rows.h"

#include "datautil/csv/csv_field.h"
#include "datautil/csv/csv_number.h"

namespace datautil {
namespace {

constexpr std::size_t kRowRoom = 2 * kMaxItems * (kCsvNumberMax + 1) + 1;

std::string_view without_trailing_blanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// Writes the number in `form` (its standard number form) at `out` in the
// CSV form; the length.
std::size_t csv_from_form(std::string_view form, Precision precision, char* out) {
  return write_csv_number(out, read_decimal(form, precision).value);
}

}  // namespace

void write_csv_header(CsvOutput& out, const ItemNameTable& names, const ChosenItems& items, bool flags) {
  std::string row = "code";
  for (int i = 0; i < items.count; ++i) {
    const std::string_view name =
        without_trailing_blanks(names.names[static_cast<std::size_t>(items.numbers[static_cast<std::size_t>(i)] - 1)]);
    row.push_back(',');
    append_csv_field(row, name);
    if (flags) {
      row.push_back(',');
      append_csv_field(row, std::string(name) + " FLAG");
    }
  }
  row.push_back('\n');
  out.put(row);
}

void ExportEmitter::emit(const Record& record) {
  code_.clear();
  append_csv_field(code_, record.code);
  out_.put(code_);
  char* const start = out_.reserve(kRowRoom);
  char* p = start;
  for (int i = 0; i < items_.count; ++i) {
    const int item = items_.numbers[static_cast<std::size_t>(i)] - 1;
    // ",flag ,value": the flag after the first comma, the value after the second.
    std::string_view pair = record.pairs(item, item + 1).substr(1);
    const std::size_t comma = pair.find(',');
    const std::string_view flag = pair.substr(0, comma);
    const std::string_view value = pair.substr(comma + 1);
    *p++ = ',';
    p += csv_from_form(value, Precision::kDouble, p);
    if (flags_) {
      *p++ = ',';
      p += csv_from_form(flag, Precision::kSingle, p);
    }
  }
  *p++ = '\n';
  out_.commit(static_cast<std::size_t>(p - start));
}

}  // namespace datautil
