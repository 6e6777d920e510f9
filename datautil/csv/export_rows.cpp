#include "datautil/csv/export_rows.h"

#include <cstring>

#include "datautil/csv/csv_field.h"
#include "datautil/csv/csv_number.h"

namespace datautil {
namespace {

constexpr std::size_t kRowRoom = 2 * kMaxItems * (kCsvNumberMax + 1) + 1;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The CSV form of a standard form without an exponent whose leading digit
// stands at the 10^-7 place or above, written at `out` straight from its
// characters: "-.25 " is -0.25, " 2643226 " is 2643226. 0 for any other
// text.
std::size_t plain_csv_from_form(std::string_view form, char* out) {
  const char* p = form.data();
  const char* end = p + form.size();
  if (p == end || (*p != ' ' && *p != '-') || end[-1] != ' ') return 0;
  char* o = out;
  if (*p++ == '-') *o++ = '-';
  --end;
  const char* point = end;
  for (const char* q = p; q != end; ++q)
    if (!is_digit(*q)) {
      if (*q != '.' || point != end) return 0;
      point = q;
    }
  if (p == end || (*p == '0' && end - p > 1) || (point != end && (end[-1] == '0' || point + 1 == end))) return 0;
  if (point == p) {
    // Below 1: at most six zeros after the point before the first digit.
    const char* first = point + 1;
    while (first != end && *first == '0') ++first;
    if (first - point - 1 > 6) return 0;
    *o++ = '0';
  }
  std::memcpy(o, p, static_cast<std::size_t>(end - p));
  return static_cast<std::size_t>(o - out) + static_cast<std::size_t>(end - p);
}

// Writes the number in `form` (its standard number form) at `out` in the
// CSV form; the length.
std::size_t csv_from_form(std::string_view form, Precision precision, char* out) {
  if (const std::size_t size = plain_csv_from_form(form, out)) return size;
  return write_csv_number(out, read_decimal(form, precision).value);
}

}  // namespace

void write_csv_header(CsvOutput& out, const ItemNameTable& names, const ChosenItems& items, bool flags) {
  std::string row = "code";
  for (int i = 0; i < items.count; ++i) {
    const std::string& name = names.names[static_cast<std::size_t>(items.numbers[static_cast<std::size_t>(i)] - 1)];
    row.push_back(',');
    append_csv_text(row, name);
    if (flags) {
      row.push_back(',');
      append_csv_text(row, name + " FLAG");
    }
  }
  row.push_back('\n');
  out.put(row);
}

void ExportEmitter::emit(const Record& record) {
  code_.clear();
  append_csv_text(code_, record.code);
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
