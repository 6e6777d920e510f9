/*
 * Turns a pattern into table entries in one forward read of the data file, then rewinds it for the
 * next reader. The early stop relies on the file being in ascending code order.
 */
#include "datautil/subset/pattern_scan.h"

#include <string>

#include "datautil/files/control.h"
#include "datautil/subset/pattern.h"

namespace datautil {

// The same file as its dictionary was loaded with, even when another run has
// put a new data set under its name since.
void reopen_input_data_file(Shell& shell) { InputFile::data_set().rewind(shell.files); }

bool scan_pattern(Shell& shell, RangeTable& table, const DataSetState& data, std::string_view pattern) {
  ErrorTrap::Routine routine(shell.trap, "PATTERN SCAN");
  table.count = 0;
  bool table_full = false;
  Record record;
  while (!at_end_of_records(shell, InputFile::data_set())) {
    if (!read_record(shell, InputFile::data_set(), data.items.count, record)) break;
    if (pattern_passed(pattern, record.code)) break;
    if (!pattern_matches(pattern, record.code)) continue;
    // Tested before storing, so exactly 278 matches still return true.
    if (table.count == RangeTable::kCapacity) {
      table_full = true;
      break;
    }
    ++table.count;
    table.entry(table.count).start = record.code;
    table.entry(table.count).end = record.code;
    if (shows_progress(shell)) shell.screen.line(record.code, " SELECTED");
  }
  reopen_input_data_file(shell);
  if (table_full)
    notice(shell, Refusal::kPatternTableFull);
  if (shows_progress(shell)) {
    shell.screen.integer(table.count);
    shell.screen.text(" AREA CODES SELECTED.");
    shell.screen.end_line();
  }
  return !table_full;
}

}  // namespace datautil
