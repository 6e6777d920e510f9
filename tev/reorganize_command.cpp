// Command r: the active members copied in slot order, without gaps, into a
// new library of a size the user chooses, which then takes the old one's
// place by one rename.
#include <algorithm>
#include <vector>

#include "tev/commands.h"
#include "tev/created_file.h"
#include "tev/directory_io.h"
#include "tev/run_end.h"
#include "tev/sector_copy.h"
#include "tev/slot_names.h"
#include "tev/slot_prompt.h"

namespace tev {

namespace {

constexpr const char* kReadFailure = "read error";
constexpr const char* kWriteFailure = "write error (copyentry)";
constexpr std::uint64_t kRunBytes = std::uint64_t{1} << 20;

// Old members whose data lie one after another are copied into the
// temporary library together, about 1 MiB at a time, and the disk is set to
// work after each such copy. Their "Copying" lines are printed with the
// copy, up to the member at which it fails: the messages and the bytes are
// those of a copy member by member.
class MemberRun {
 public:
  MemberRun(RunState& run, Stream& library, Stream& temporary) : run_(run), library_(library), temporary_(temporary) {
    members_.reserve(kMaxSlots);
  }

  // Takes one more member; the ones taken before are copied first when its
  // data do not follow theirs.
  void add(const Slot& old_slot) {
    const std::uint64_t offset = std::uint64_t{old_slot.index()} * kSectorSize;
    if (!members_.empty() && (offset != end() || end() - offset_ >= kRunBytes)) copy();
    if (members_.empty()) offset_ = offset;
    members_.push_back(&old_slot);
    sectors_ += old_slot.length();
  }

  void copy() {
    if (members_.empty()) return;
    const SectorCopy result = copy_sectors(library_, offset_, sectors_, temporary_, run_.copy_buffer);
    std::uint64_t member_end = 0;
    for (const Slot* member : members_) {
      run_.out.print("Copying: ");
      run_.out.print_name(stored_name(*member));
      run_.out.print("\n");
      member_end += std::uint64_t{member->length()} * kSectorSize;
      if (result.outcome != CopyOutcome::complete && member_end > result.written) fail(result.outcome);
    }
    if (result.outcome != CopyOutcome::complete) fail(result.outcome);
    members_.clear();
    sectors_ = 0;
    temporary_.start_sync();
  }

 private:
  std::uint64_t end() const { return offset_ + sectors_ * kSectorSize; }
  [[noreturn]] void fail(CopyOutcome outcome) {
    fatal(run_, outcome == CopyOutcome::short_read ? kReadFailure : kWriteFailure);
  }

  RunState& run_;
  Stream& library_;
  Stream& temporary_;
  std::vector<const Slot*> members_;
  std::uint64_t offset_ = 0;
  std::uint64_t sectors_ = 0;
};

// Gives the new slot the old slot's name and length, and the index at which
// its data will lie in the temporary library.
void fill_new_slot(const Slot& old_slot, std::uint64_t index, Slot& new_slot) {
  new_slot.set_status(kActive);
  std::copy_n(old_slot.name_field(), kNameWidth + kExtensionWidth, new_slot.name_field());
  new_slot.set_index(static_cast<std::uint16_t>(index));
  new_slot.set_length(old_slot.length());
}

}  // namespace

void reorganize_library(RunState& run, const std::string& library_name) {
  // The lock on the old library is held to the end, past the rename: a run
  // that waits for it then finds the new library under the name.
  HostResult<std::unique_ptr<Stream>> opened = run.files.open_library(library_name, LibraryAccess::update);
  if (!opened) open_error(run, library_name);
  std::unique_ptr<Stream> library = opened.take();
  // Through a link, the new library is built beside the file the link leads
  // to and replaces that file, so the link stays a link.
  const std::string target = run.files.final_name(library_name);
  run.files.remove_leftovers(target);
  // The directory is read before the temporary library exists, so that a
  // file that is no library leaves nothing behind.
  read_directory(run, *library);
  // The new library is built under a hidden name of this run's own, locked
  // while it is written: no file of the user's, nor one a killed run left,
  // stands in its way, and none is touched. It is removed again at every
  // early end but a failed rename.
  HostResult<TemporaryFile> created = run.files.create_temporary(target);
  if (!created) open_error(run, library_name);
  std::unique_ptr<Stream> temporary = std::move(created->stream);
  const std::string temp_name = created->name;
  CreatedFile guard(run.files, temp_name);
  // The new library takes the old one's place with its owner, group and
  // permissions: a private library stays private, and a user's stays theirs.
  // As far as the host lets this run: a refusal leaves the new library this
  // run's own, as it would be after any copy.
  if (HostResult<Ownership> owner = library->ownership()) (void)temporary->set_ownership(*owner);

  DirectoryImage& dir = run.directory;
  const std::size_t old_count = dir.slot_count;
  run.out.print("Old library has " + std::to_string(old_count) + " slots\n");
  const std::vector<Slot> old_slots(dir.slots.begin(), dir.slots.begin() + static_cast<std::ptrdiff_t>(old_count));

  if (!allocate_directory(run, *temporary, kCantWriteNewDirectory)) fatal(run, "no answer to slot prompt");
  run.error_count = 0;
  HostResult<std::uint64_t> end = temporary->seek_end();
  if (!end) fatal(run, kWriteFailure);
  std::uint64_t index = *end / kSectorSize;  // where the next member's data go
  MemberRun members(run, *library, *temporary);
  std::size_t next = 1;
  for (std::size_t k = 1; k < old_count; ++k) {
    const Slot& old_slot = old_slots[k];
    if (old_slot.status() != kActive) continue;
    // A free new slot, and an index a slot can still hold.
    if (next >= dir.slot_count || index > kMaxSectorField) {
      members.copy();
      ++run.error_count;
      run.out.print("Not enough room in new library\n");
      break;
    }
    fill_new_slot(old_slot, index, dir.slots[next]);
    members.add(old_slot);
    index += old_slot.length();
    ++next;
  }
  members.copy();
  write_directory(run, *temporary, kCantWriteNewDirectory);
  if (run.error_count != 0) {
    run.out.print("Errors, library not updated\n");
    return;  // the temporary library goes with its guard
  }
  // The new library is whole on the disk before it takes the old one's
  // place, and its new name is on the disk after: a crash at any point
  // leaves one of the two libraries, complete.
  if (!temporary->sync()) fatal(run, kWriteFailure);
  temporary.reset();
  if (!run.files.rename(temp_name, target)) {
    guard.keep();  // the whole new library, for the user to put in place
    fatal(run, "Can't replace library - new one left in " + temp_name);
  }
  guard.renamed();
  if (!run.files.sync_folder(target)) fatal(run, kWriteFailure);
}

}  // namespace tev
