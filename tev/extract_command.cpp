// Commands e and p: selected active members copied out whole, e into files of
// the current folder, p onto the console.
#include "tev/commands.h"
#include "tev/directory_io.h"
#include "tev/name_list.h"
#include "tev/output_name.h"
#include "tev/run_end.h"
#include "tev/sector_copy.h"
#include "tev/slot_names.h"

namespace tev {

namespace {

void copy_sectors(RunState& run, Stream& library, const Slot& slot, ByteSink& target) {
  copy_member_data(run, library, slot, target, "Can't read", "write error (acopy)");
}

void cant_create(RunState& run) {
  run.out.print(" - can't create output file\n");
  ++run.error_count;
}

}  // namespace

void extract_members(RunState& run, const std::string& library_name, bool to_console) {
  std::unique_ptr<Stream> library = run.files.open_library(library_name, false);
  if (!library) open_error(run, library_name);
  read_directory(run, *library);
  const DirectoryImage& dir = run.directory;
  for (std::size_t k = 1; k < dir.slot_count; ++k) {
    const Slot& slot = dir.slots[k];
    if (slot.status() != kActive) continue;
    const std::string name = display_name(slot);
    if (!is_selected(run, name)) continue;
    run.out.print("Extracting ");
    run.out.print_name(name);
    run.out.print("\n");
    if (to_console) {
      Output& console = run.console.screen();
      copy_sectors(run, *library, slot, console);
      if (!console.flush()) fatal(run, "write error (acopy)");
      continue;
    }
    // A member named like the library itself would replace the library.
    std::optional<std::string> file_name = output_name(slot);
    if (file_name && run.files.same_file(*file_name, library_name)) file_name.reset();
    std::unique_ptr<Stream> file = file_name ? run.files.create_new(*file_name) : nullptr;
    if (!file) {
      cant_create(run);
      continue;
    }
    copy_sectors(run, *library, slot, *file);
  }
  library.reset();
  report_not_found(run);
}

}  // namespace tev
