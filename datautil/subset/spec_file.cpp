#include "datautil/subset/spec_file.h"

#include <string>

#include "datautil/dataset/data_set.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/dataset/output_files.h"
#include "datautil/shell/dialogues.h"
#include "datautil/files/error_codes.h"
#include "datautil/subset/entry_dialogue.h"

namespace datautil {

namespace {

// Opens the spec file named by the user, asking again on an empty reply to
// the retry prompt. False when the user cancelled.
bool open_spec_file(Shell& shell) {
  for (;;) {
    const std::string name = ask(shell, "ENTER NAME OF FILE CONTAINING SPECS : ");
    if (InputFile::spec().open(shell.files, name)) return true;
    shell.screen.line(menu_line(Refusal::kNoSpecFile));
    if (!ask(shell, "HIT JUST RETURN TO TRY AGAIN. HIT 'X' THEN HIT RETURN TO CANCEL").empty()) return false;
  }
}

// Reads the entries; false when the file holds more than the table takes,
// its last entry has no end code, or its entries are not ascending by the
// rules of the entry dialogue (a start above its end, or below the end of
// the entry before). Blank lines and blanks between and after the entries
// are no entry.
bool read_entries(Shell& shell, RangeTable& table) {
  while (!InputFile::spec().at_end_of_data(shell.files)) {
    if (table.count == RangeTable::kCapacity) return false;
    ++table.count;
    RangeEntry& entry = table.entry(table.count);
    InputFile::spec().read_text_field(shell.files, entry.start);
    if (InputFile::spec().at_end_of_data(shell.files)) return false;
    InputFile::spec().read_text_field(shell.files, entry.end);
    if (check_range(table, table.count, entry.start, entry.end) != RangeCheck::kAccepted) return false;
  }
  return true;
}

}  // namespace

bool read_spec_file(Shell& shell, RangeTable& table) {
  table.count = 0;
  // A file that is not loaded leaves nothing of itself behind: slot 1 is the
  // one slot above the count that is ever looked at (by use current).
  const RangeEntry first = table.entry(1);
  bool valid = read_entries(shell, table);
  InputFile::spec().close(shell.files);
  if (!valid) {
    table.count = 0;
    table.entry(1) = first;
  }
  return valid;
}

void load_specifications(Shell& shell, RangeTable& table) {
  ErrorTrap::Routine routine(shell.trap, "LOAD SPECS");
  // Cleared before the open, so a load given up leaves no entries.
  table.count = 0;
  if (!open_spec_file(shell)) return;
  bool valid = read_spec_file(shell, table);
  shell.screen.line("");
  if (!valid) {
    shell.screen.line(menu_line(Refusal::kInvalidSpecFile));
    hit_return(shell);
    return;
  }
  shell.screen.integer(table.count);
  shell.screen.text(" RANGE SPECS INPUT");
  shell.screen.end_line();
  closing_notice(shell);
}

void save_specifications(Shell& shell, const RangeTable& table,
                         std::initializer_list<std::string_view> open_files) {
  ErrorTrap::Routine routine(shell.trap, "SAVE SPECS");
  const std::string name = ask(shell, "ENTER NEW FILE NAME : ");
  // Writing over a file this request reads or writes would destroy it.
  for (std::string_view open : open_files) {
    if (shell.files.same_file(name, open)) {
      output_must_differ_notice(shell);
      return;
    }
  }
  const Opened present = InputFile::spec().open(shell.files, name);
  if (present) {
    InputFile::spec().close(shell.files);
    shell.screen.line("FILE WITH THIS NAME ALREADY PRESENT.");
    if (!ask(shell, "HIT JUST RETURN TO CONTINUE. HIT 'X' THEN RETURN TO CANCEL.").empty()) return;
  } else if (present.error == kBadFileNumber) {
    return;  // a refused name: its error line has been printed, once
  }
  OutputFiles output(shell, OutputFiles::Kind::kSingleFile);
  if (const Opened created = output.create(name); !created) {
    write_protect_notice(shell, created.error);
    return;
  }
  for (int k = 1; k <= table.count; ++k) output.quoted_list_line({table.entry(k).start, table.entry(k).end});
  output.close();
  shell.screen.integer(table.count);
  shell.screen.text(" RANGE SPECS OUTPUT");
  shell.screen.end_line();
}

}  // namespace datautil
