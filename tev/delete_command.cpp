// Command d: the slots whose stored names the file names select marked
// deleted, all or nothing; only status bytes change.
#include <array>

#include "tev/commands.h"
#include "tev/directory_io.h"
#include "tev/name_list.h"
#include "tev/name_match.h"
#include "tev/run_end.h"

namespace tev {

void delete_members(RunState& run, const std::string& library_name) {
  HostResult<std::unique_ptr<Stream>> opened = run.files.open_library(library_name, LibraryAccess::update);
  if (!opened) open_error(run, library_name);
  std::unique_ptr<Stream> library = opened.take();
  run.files.remove_leftovers(run.files.final_name(library_name));
  if (run.names.empty()) fatal(run, "delete by name only");
  read_directory(run, *library);
  DirectoryImage& dir = run.directory;
  // Chosen on the directory as read: of two active members of one stored
  // name the first is the one deleted. A pattern selects members only, never
  // the directory's own slot or an unused one (*.* would mark them deleted).
  std::array<bool, kMaxSlots> chosen{};
  for (std::size_t k = 0; k < dir.slot_count; ++k) {
    const Slot& slot = dir.slots[k];
    if (!is_selected(run, slot, k != 0 && slot.status() != kUnused)) continue;
    if (slot.status() == kActive && later_namesake(dir, k)) {
      report_namesake(run, slot);
    } else {
      chosen[k] = true;
    }
  }
  for (std::size_t k = 0; k < dir.slot_count; ++k)
    if (chosen[k]) dir.slots[k].set_status(kDeleted);
  report_not_found(run);
  if (run.error_count > 0) {
    run.out.print("errors - library not updated\n");
    return;
  }
  write_directory_durably(run, *library);
}

}  // namespace tev
