/*
 * Keeps the listed names in run.names, each with a found mark that starts false. is_selected sets
 * marks as names are matched, and report_not_found reads them, so it belongs after the last
 * selection.
 */
#include "tev/name_list.h"

#include "tev/run_end.h"

namespace tev {

void build_name_list(RunState& run, std::span<const std::string> file_names) {
  run.error_count = 0;
  run.names.clear();
  for (const std::string& name : file_names) {
    if (run.names.size() == kMaxFileNames) fatal(run, "Too many file names.");
    run.names.push_back(NameEntry{name, false});
  }
  // The earliest name that has a later twin is reported, even when another pair closes sooner in
  // the list.
  for (std::size_t i = 0; i < run.names.size(); ++i) {
    for (std::size_t k = i + 1; k < run.names.size(); ++k) {
      if (run.names[i].name == run.names[k].name) {
        run.out.print(run.names[i].name);
        fatal(run, ": duplicate file name");
      }
    }
  }
}

bool is_selected(RunState& run, std::string_view display) {
  if (run.names.empty()) return true;
  for (NameEntry& entry : run.names) {
    if (entry.name == display) {
      entry.found = true;
      return true;
    }
  }
  return false;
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
