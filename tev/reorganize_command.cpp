// Command r: the active members copied in slot order, without gaps, into a
// new library of a size the user chooses, which then takes the old one's
// place by one rename.
#include <algorithm>
#include <vector>

#include "tev/commands.h"
#include "tev/directory_io.h"
#include "tev/run_end.h"
#include "tev/sector_copy.h"
#include "tev/slot_names.h"
#include "tev/slot_prompt.h"
#include "tev/temporary_name.h"

namespace tev {

namespace {

// True when the temporary library can take one more member: a free new slot,
// and an end that a slot's index can still name.
bool room_for_member(const RunState& run, std::size_t next, Stream& temporary) {
  if (next >= run.directory.slot_count) return false;
  const std::optional<std::uint64_t> end = temporary.seek_end();
  return end && *end / kSectorSize <= kMaxSectorField;
}

// Gives the new slot the old slot's name and length, and its data at the end
// of the temporary library.
void copy_member(RunState& run, const Slot& old_slot, Stream& library, Slot& new_slot, Stream& temporary) {
  const std::optional<std::uint64_t> end = temporary.seek_end();
  if (!end) fatal(run, "write error (copyentry)");
  new_slot.set_status(kActive);
  std::copy_n(old_slot.name_field(), kNameWidth + kExtensionWidth, new_slot.name_field());
  new_slot.set_index(static_cast<std::uint16_t>(*end / kSectorSize));
  new_slot.set_length(old_slot.length());
  copy_member_data(run, library, old_slot, temporary, "read error", "write error (copyentry)");
}

}  // namespace

void reorganize_library(RunState& run, const std::string& library_name) {
  std::unique_ptr<Stream> library = run.files.open_library(library_name, true);
  if (!library) open_error(run, library_name);
  // Through a link, the new library is built beside the file the link leads
  // to and replaces that file, so the link stays a link.
  const std::string target = run.files.final_name(library_name);
  const std::string temp_name = temporary_name(target);
  // The directory is read before the temporary library exists, so that a
  // file that is no library leaves nothing behind.
  read_directory(run, *library);
  // The temporary name is taken only when nothing bears it: a file of the
  // user's, or one an earlier run left, is never touched.
  std::unique_ptr<Stream> temporary = run.files.create_exclusive(temp_name, false);
  if (!temporary) open_error(run, temp_name);
  // The new library takes the old one's place, with its permissions: a
  // private library stays private.
  if (const std::optional<std::uint32_t> bits = library->permissions()) temporary->set_permissions(*bits);

  DirectoryImage& dir = run.directory;
  const std::size_t old_count = dir.slot_count;
  run.out.print("Old library has " + std::to_string(old_count) + " slots\n");
  const std::vector<Slot> old_slots(dir.slots.begin(), dir.slots.begin() + static_cast<std::ptrdiff_t>(old_count));

  if (!allocate_directory(run, *temporary)) {
    temporary.reset();
    run.files.remove(temp_name);
    fatal(run, "no answer to slot prompt");
  }
  run.error_count = 0;
  std::size_t next = 1;
  for (std::size_t k = 1; k < old_count; ++k) {
    const Slot& old_slot = old_slots[k];
    if (old_slot.status() != kActive) continue;
    if (!room_for_member(run, next, *temporary)) {
      ++run.error_count;
      run.out.print("Not enough room in new library\n");
      break;
    }
    run.out.print("Copying: ");
    run.out.print_name(stored_name(old_slot));
    run.out.print("\n");
    copy_member(run, old_slot, *library, dir.slots[next], *temporary);
    temporary->start_sync();  // the disk writes while the next member is copied
    ++next;
  }
  library.reset();
  write_directory(run, *temporary);
  if (run.error_count != 0) {
    temporary.reset();
    run.out.print("Errors, library not updated\n");
    run.files.remove(temp_name);
    return;
  }
  // The new library is whole on the disk before it takes the old one's
  // place, and its new name is on the disk after: a crash at any point
  // leaves one of the two libraries, complete.
  if (!temporary->sync()) fatal(run, "write error (copyentry)");
  temporary.reset();
  if (!run.files.rename(temp_name, target)) fatal(run, "Can't replace library - new one left in " + temp_name);
  if (!run.files.sync_folder(target)) fatal(run, "write error (copyentry)");
}

}  // namespace tev
