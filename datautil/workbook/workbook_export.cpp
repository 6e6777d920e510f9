/*
 * Writes a record job as a workbook of two sheets: the taken records under a header row, then the
 * chosen items with their numbers and names. The record pass drives the first sheet through
 * WorkbookEmitter, so the input data file must be open at its first record. Cells are filled from
 * left to right, which makes the order of calls the order of columns.
 */
#include "datautil/workbook/workbook_export.h"

#include <charconv>
#include <system_error>
#include <string>

#include "datautil/csv/csv_number.h"
#include "datautil/numbers/decimal.h"
#include "datautil/subset/record_pass.h"

namespace datautil {
namespace {

constexpr std::string_view kItemsSheet = "items";

// The value of a pair's number form as its cell holds it.
void put_value(WorkbookFile& book, std::string_view form, Precision precision) {
  char text[kCsvNumberMax + 1];
  // The cell is made from the number's CSV text, so a value with too many digits for a number cell
  // keeps those digits as text.
  const std::size_t size = write_csv_number(text, read_decimal(form, precision).value);
  text[size] = '\0';
  const CellValue cell = cell_value(std::string_view(text, size));
  if (cell.is_number) {
    book.number(cell.number);
  } else {
    book.text(std::string_view(text, size));
  }
}

class WorkbookEmitter : public RecordEmitter {
 public:
  WorkbookEmitter(WorkbookFile& book, const ChosenItems& items, bool flags) : book_(book), items_(items), flags_(flags) {}
  void emit(const Record& record) override {
    // Checked before the row is begun, so a record that does not fit leaves no partial row. The
    // exception passes through record_pass and ends the export before the items sheet.
    if (book_.row() + 1 >= kWorksheetRows) throw WorkbookTooLong{};
    book_.next_row();
    book_.text(record.code);
    for (int i = 0; i < items_.count; ++i) {
      const int item = items_.numbers[static_cast<std::size_t>(i)] - 1;
      // ",flag ,value": the flag after the first comma, the value after the second.
      const std::string_view pair = record.pairs(item, item + 1).substr(1);
      // For ", 1 , 2.5 " the first comma is already cut off, leaving " 1 , 2.5 ": the flag is " 1
      // " and the value " 2.5 ".
      const std::size_t comma = pair.find(',');
      put_value(book_, pair.substr(comma + 1), Precision::kDouble);
      if (flags_) put_value(book_, pair.substr(0, comma), Precision::kSingle);
    }
  }

 private:
  WorkbookFile& book_;
  const ChosenItems& items_;
  bool flags_;
};

bool same_without_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

}  // namespace

// Counts significant digits: leading zeros, trailing zeros and the exponent do not count.
// "1200.50" gives 5, as the two inner zeros are added when the 5 arrives and the last zero stays
// pending; "0.0012" gives 2. Above kCellDigits the result is not marked as a number, and put_value
// writes text.
CellValue cell_value(std::string_view text) {
  int digits = 0;
  int zeros = 0;  // zeros after the last other digit so far
  bool leading = true;
  for (char c : text) {
    if (c == 'E' || c == 'e') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    if (c == '0') {
      ++zeros;
    } else {
      digits += zeros + 1;
      zeros = 0;
    }
  }
  CellValue cell;
  if (digits > kCellDigits) return cell;
  // The double nearest to the decimal, as a spreadsheet reads the text.
  cell.is_number = std::from_chars(text.data(), text.data() + text.size(), cell.number).ec == std::errc();
  return cell;
}

RecordPassResult export_workbook(Shell& shell, const RecordJob& job, bool flags, WorkbookFile& book) {
  const std::string_view base = job.input.base();
  if (!book.add_sheet(base)) book.add_sheet("data");
  book.header_row();
  book.text("code");
  for (int i = 0; i < job.items.count; ++i) {
    const std::string& name = job.names.names[static_cast<std::size_t>(job.items.numbers[static_cast<std::size_t>(i)] - 1)];
    book.text(name);
    // The flag follows its value, in the order in which emit() fills the cells.
    if (flags) book.text(name + " FLAG");
  }
  WorkbookEmitter emitter(book, job.items, flags);
  // The count is that of the input's whole dictionary, not of the chosen items, because the
  // records being read hold a pair for each.
  const RecordPassResult pass = record_pass(shell, job.ranges, job.names.count, emitter);
  // The items: each chosen item's number and name.
  book.add_sheet(same_without_case(base, kItemsSheet) ? std::string_view("item names") : kItemsSheet);
  book.header_row();
  book.text("number");
  book.text("name");
  for (int i = 0; i < job.items.count; ++i) {
    const int number = job.items.numbers[static_cast<std::size_t>(i)];
    book.next_row();
    book.number(number);
    book.text(job.names.names[static_cast<std::size_t>(number - 1)]);
  }
  return pass;
}

}  // namespace datautil
