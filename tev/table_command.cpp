// Command t: the table of contents and the slot summary. With file names it
// lists only the active members they select.
#include <cstdint>

#include "tev/commands.h"
#include "tev/directory_io.h"
#include "tev/name_list.h"
#include "tev/run_end.h"
#include "tev/slot_names.h"
#include "tev/text_fields.h"

namespace tev {

void list_table(RunState& run, const std::string& library_name) {
  HostResult<std::unique_ptr<Stream>> opened = run.files.open_library(library_name, LibraryAccess::read);
  if (!opened) open_error(run, library_name);
  std::unique_ptr<Stream> library = opened.take();
  read_directory(run, *library);
  const DirectoryImage& dir = run.directory;
  const unsigned directory_sectors = dir.slots[0].length();
  // The total counts in 32 bits: a 16-bit sum would wrap for large libraries.
  std::uint32_t total = directory_sectors;
  unsigned unused = 0, active = 0, deleted = 0;

  Output& out = run.out;
  out.print("Name         Index    Length (sectors)\n");
  out.print("Directory    " + number_field(directory_sectors, 4) + "    " +
            number_field(directory_sectors, 6) + "\n");
  for (std::size_t k = 1; k < dir.slot_count; ++k) {
    const Slot& slot = dir.slots[k];
    if (slot.status() == kUnused) {
      ++unused;
    } else if (slot.status() == kActive) {
      ++active;
      if (!is_selected(run, slot)) continue;
      out.print_name(left_field(display_name(slot), 12));
      out.print(" " + number_field(slot.index(), 4) + "   " + number_field(slot.length(), 7) + "\n");
      total += slot.length();
    } else {
      ++deleted;
    }
  }
  out.print("-----------------------------\n");
  out.print("Total sectors       " + number_field(total, 7) + "\n");
  out.print("\nLibrary " + library_name + " has " + std::to_string(dir.slot_count) + " slots, " +
            std::to_string(deleted) + " deleted, " + std::to_string(active) + " active, " +
            std::to_string(unused) + " unused\n");
  library.reset();
  report_not_found(run);
}

}  // namespace tev
