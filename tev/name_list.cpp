/*
 * Keeps the run's list of typed names and what became of each. Building fills in every entry with
 * its mark clear, selection sets the marks slot by slot, and the last report counts the entries
 * still unmarked. That report therefore means something only once the slots have been through the
 * selection.
 */
#include "tev/name_list.h"

#include "tev/run_end.h"
#include "tev/slot_names.h"

namespace tev {

void build_name_list(RunState& run, std::span<const std::string> file_names) {
  run.error_count = 0;
  run.names.clear();
  for (const std::string& name : file_names) {
    if (run.names.size() == kMaxFileNames) fatal(run, "Too many file names.");
    const bool pattern = is_pattern(name);
    run.names.push_back(NameEntry{name, false, pattern, pattern ? pattern_form(name) : name_form(name)});
  }
  for (std::size_t i = 0; i < run.names.size(); ++i) {
    for (std::size_t k = i + 1; k < run.names.size(); ++k) {
      if (run.names[i].name == run.names[k].name) {
        run.out.print(run.names[i].name);
        fatal(run, ": duplicate file name");
      }
    }
  }
}

bool is_selected(RunState& run, const Slot& slot, bool patterns) {
  if (run.names.empty()) return true;
  bool selected = false;
  for (NameEntry& entry : run.names) {
    // A pattern entry with `patterns` false selects nothing; it is not compared as a plain name
    // instead.
    if (entry.pattern ? patterns && matches_pattern(slot, entry.form) : same_stored_name(slot, entry.form)) {
      // The loop goes on after a match, since a later entry left unmarked would be reported as
      // missing.
      entry.found = true;
      selected = true;
    }
  }
  return selected;
}

void report_namesake(RunState& run, const Slot& slot) {
  run.out.print_name(display_name(slot));
  run.out.print(": more than one member of this name, the first is taken\n");
  ++run.error_count;
}

void report_not_found(RunState& run) {
  for (const NameEntry& entry : run.names) {
    if (entry.found) continue;
    run.out.print(entry.name);
    run.out.print(": not in library.\n");
    ++run.error_count;
  }
}

}  // namespace tev
