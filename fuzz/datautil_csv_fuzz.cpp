// Fuzz target: any bytes as a CSV to import. Every run must end with the
// rows taken or one fault; never a crash or a hang. The rows and the fault
// are the same whether the bytes come at once or one at a time, and with
// rows of plain numbers taken at once or by the general reader alone. Every
// record taken has a valid code above the one before, and numbers in their
// own standard form that the export writes and the import reads back to the
// same form. Each input is read once more under the options of other
// tools' CSVs that its length picks, with the same checks.
//
// Built and run by `make fuzz` (clang), from the seeds in fuzz/corpus/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/csv/csv_number.h"
#include "datautil/csv/import_rows.h"
#include "datautil/csv/memory_bytes.h"
#include "datautil/numbers/number_form.h"
#include "datautil/subset/code_order.h"

using namespace datautil;

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// One number form of a record line: its own form, and lossless through CSV.
void check_form(std::string_view form, Precision precision) {
  const Decimal value = read_decimal(form, precision).value;
  check(number_form(value, precision).view() == form);
  char csv[kCsvNumberMax];
  const std::string_view text(csv, write_csv_number(csv, value));
  ReadDecimal again;
  check(read_csv_number(text, precision, again) && !again.overflow && again.value == value);
}

struct Checked : ImportTarget {
  std::vector<std::string> lines;
  int item_count = 0;
  void items(const ItemNameTable& names) override {
    check(names.count >= 1 && names.count <= kMaxItems);
    item_count = names.count;
  }
  void record(std::string_view code, std::string_view pairs, long) override {
    check(!code.empty() && code.size() <= 6);
    if (!lines.empty()) {
      const std::string& last = lines.back();
      check(code_above(code, std::string_view(last).substr(0, last.find(','))));
    }
    // ",flag,value" for each item, each number ending in its blank.
    std::size_t pos = 0;
    for (int k = 0; k < 2 * item_count; ++k) {
      check(pos < pairs.size() && pairs[pos] == ',');
      const std::size_t next = pairs.find(',', pos + 1);
      check_form(pairs.substr(pos + 1, (next == std::string_view::npos ? pairs.size() : next) - pos - 1),
                 k % 2 == 0 ? Precision::kSingle : Precision::kDouble);
      pos = next == std::string_view::npos ? pairs.size() : next;
    }
    check(pos == pairs.size());
    lines.push_back(std::string(code) + std::string(pairs));
  }
};

struct Outcome {
  std::vector<std::string> lines;
  CsvFault fault;
};

// The options that the bits of `pick` turn on.
ImportOptions options_of(std::size_t pick) {
  ImportOptions options;
  options.separator = (pick & 1) != 0 ? '\0' : ',';
  options.decimal_comma = (pick & 2) != 0;
  if ((pick & 4) != 0) options.code_width = 5;
  if ((pick & 8) != 0) {
    options.missing = MissingFill{};
    check(read_missing_fill("-1:9", *options.missing));
  }
  if ((pick & 16) != 0) options.code_column = "code";
  if ((pick & 32) != 0) options.items = {"A", "B"};
  return options;
}

Outcome import(const std::string& bytes, std::size_t piece, bool plain_rows, const ImportOptions& options) {
  MemorySource source(bytes, piece);
  Checked target;
  ImportRows rows(target, options);
  if (!plain_rows) rows.take_no_plain_rows();
  Outcome out;
  out.fault = read_csv(source, rows, options.separator);
  out.lines = std::move(target.lines);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const ImportOptions& options : {options_of(0), options_of(size * 37 + 1)}) {
    const Outcome whole = import(bytes, bytes.size() + 1, true, options);
    const Outcome bytewise = import(bytes, 1, true, options);
    const Outcome general = import(bytes, bytes.size() + 1, false, options);
    for (const Outcome* other : {&bytewise, &general}) {
      check(whole.lines == other->lines);
      check(whole.fault.set == other->fault.set && whole.fault.line == other->fault.line &&
            whole.fault.column == other->fault.column && whole.fault.what == other->fault.what);
    }
  }
  return 0;
}
