// Command u: files added as members or replacing members of the same stored name,
// their data appended at the end; a missing library is created first with
// the slot prompt.
#include <cerrno>

#include "tev/appended_data.h"
#include "tev/commands.h"
#include "tev/created_file.h"
#include "tev/directory_io.h"
#include "tev/name_match.h"
#include "tev/run_end.h"
#include "tev/sector_copy.h"
#include "tev/slot_names.h"
#include "tev/slot_prompt.h"

namespace tev {

namespace {

// The last component of a path: a member is stored under the file's own
// name, whatever folder it was read from (sub/in.txt is in.txt).
std::string_view member_name(std::string_view file_name) {
  const std::size_t slash = file_name.rfind('/');
  return slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
}

// The slot for a member of the stored name `form`: the first active one of
// that name, else the first of that name whatever its status, else the first
// not active. Slot 0 is never taken, since it holds the directory's own
// length: a member written there would wreck the library.
Slot* choose_slot(RunState& run, const NameForm& form, bool& existing) {
  DirectoryImage& dir = run.directory;
  existing = true;
  for (std::size_t k = 1; k < dir.slot_count; ++k)
    if (dir.slots[k].status() == kActive && same_stored_name(dir.slots[k], form)) return &dir.slots[k];
  for (std::size_t k = 1; k < dir.slot_count; ++k)
    if (same_stored_name(dir.slots[k], form)) return &dir.slots[k];
  existing = false;
  for (std::size_t k = 1; k < dir.slot_count; ++k)
    if (dir.slots[k].status() != kActive) return &dir.slots[k];
  return nullptr;
}

// A library made elsewhere may hold further active members of the stored
// name just replaced: they are marked deleted, so that one member bears it.
void delete_namesakes(RunState& run, const Slot& replaced) {
  DirectoryImage& dir = run.directory;
  for (std::size_t k = 1; k < dir.slot_count; ++k) {
    Slot& slot = dir.slots[k];
    if (&slot != &replaced && slot.status() == kActive && same_stored_name(slot, replaced)) slot.set_status(kDeleted);
  }
}

// The file name given earlier in this run whose member would bear the same
// stored name as `entry`'s, if any.
const NameEntry* earlier_namesake(const RunState& run, const NameEntry& entry, const NameForm& form) {
  for (const NameEntry& earlier : run.names) {
    if (&earlier == &entry) return nullptr;
    if (name_form(member_name(earlier.name)) == form) return &earlier;
  }
  return nullptr;
}

// True when the member's display name differs from the name it was given
// by more than case: a long name cut, a second full stop, a blank.
bool renamed(std::string_view member, const Slot& slot) {
  std::string typed(member);
  for (char& c : typed)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string shown = display_name(slot);
  if (typed == shown) return false;
  if (shown.back() == '.') shown.pop_back();  // "readme" is readme.
  return typed != shown;
}

void count_error(RunState& run, const std::string& text) {
  run.out.print(text);
  ++run.error_count;
}

// Adds the file at the library's `end`, which it moves past the new member.
void add_file(RunState& run, const NameEntry& entry, Stream& library, std::uint64_t& end) {
  const std::string& file_name = entry.name;
  const std::string_view member = member_name(file_name);
  const NameForm form = name_form(member);
  // Two files of one run never become two members of one name.
  if (const NameEntry* earlier = earlier_namesake(run, entry, form))
    return count_error(run, file_name + ": same library name as " + earlier->name + "\n");
  HostResult<std::unique_ptr<Stream>> opened = run.files.open_read(file_name);
  if (!opened) return count_error(run, file_name + ": can't find to add\n");
  std::unique_ptr<Stream> source = opened.take();
  // A file is read to its end, whatever length the host reports for it; only
  // the library added to itself stops at the length it had when opened.
  const std::optional<std::uint64_t> size = source->opened_size();
  if (size && *size > std::uint64_t{kMaxSectorField} * kSectorSize)
    return count_error(run, file_name + ": too large to add\n");
  const std::optional<std::uint64_t> limit = source->same_file_as(library) ? size : std::nullopt;
  bool existing = false;
  Slot* slot = choose_slot(run, form, existing);
  if (slot == nullptr) return count_error(run, "Can't add " + file_name + ", library is full\n");
  // No sector of a member may lie beyond the largest index a slot holds.
  const std::uint64_t first = (end + kSectorSize - 1) / kSectorSize;
  const std::uint64_t needed = size ? (*size + kSectorSize - 1) / kSectorSize : 0;
  if (first > kMaxSectorField || (needed > 0 && first + needed - 1 > kMaxSectorField))
    return count_error(run, "Can't add " + file_name + ", library is full (65535 sectors)\n");
  slot->set_status(kActive);
  slot_name(member, *slot);
  if (renamed(member, *slot)) {
    run.out.print((existing ? "Replacing " : "Adding new file ") + file_name + " as " + display_name(*slot) + "\n");
  } else {
    run.out.print((existing ? "Updating existing file " : "Adding new file ") + file_name + "\n");
  }
  if (existing) delete_namesakes(run, *slot);
  // A library that does not end on a sector boundary is filled up to one
  // first, so that the new member's index names its first byte.
  const std::uint64_t index = fill_to_sector(run, library, end);
  slot->set_index(static_cast<std::uint16_t>(index));
  const std::uint16_t sectors = copy_file_in(run, *source, size, limit, library);
  slot->set_length(sectors);
  end = (index + sectors) * kSectorSize;
}

// A library this run creates: made exclusively and locked before any other
// run can open it, and removed again when the run ends before its first
// directory is in it. When another run created it first, this run goes on
// with that library, once the other run has let it go.
std::unique_ptr<Stream> open_or_create(RunState& run, const std::string& library_name) {
  constexpr int kAttempts = 8;
  for (int attempt = 1;; ++attempt) {
    HostResult<std::unique_ptr<Stream>> library = run.files.open_library(library_name, LibraryAccess::update);
    if (library) return library.take();
    // Only a name that nothing bears is created; an existing file that
    // cannot be opened is never replaced.
    HostResult<std::unique_ptr<Stream>> created = run.files.create_library(library_name);
    if (created) {
      CreatedFile guard(run.files, library_name);
      if (!allocate_directory(run, **created, kCantWriteDirectory)) fatal(run, "no answer to slot prompt");
      guard.keep();
      return created.take();
    }
    // A name that another run took between the two tries; anything else
    // that bears the name is no library to open.
    if (created.error() != EEXIST || library.error() != ENOENT || attempt == kAttempts)
      open_error(run, library_name);
  }
}

}  // namespace

void update_library(RunState& run, const std::string& library_name) {
  std::unique_ptr<Stream> library = open_or_create(run, library_name);
  // Under the lock, what killed runs left beside the library goes.
  run.files.remove_leftovers(run.files.final_name(library_name));
  read_directory(run, *library);
  // The library's end is asked once; each member added moves it on.
  HostResult<std::uint64_t> start = library->seek_end();
  if (!start) fatal(run, "write error (fcopy)");
  std::uint64_t end = *start;
  AppendedData appended(*library, end);
  for (const NameEntry& entry : run.names) {
    if (run.error_count != 0) break;
    add_file(run, entry, *library, end);
    library->start_sync();  // the disk writes while the next file is added
  }
  if (run.error_count != 0) run.out.print("fatal errors - last file may be bad\n");
  // The members' data is on the disk before a directory points at it.
  if (!library->sync()) fatal(run, "write error (fcopy)");
  appended.keep();
  write_directory_durably(run, *library);
}

}  // namespace tev
