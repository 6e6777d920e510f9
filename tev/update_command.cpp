// Command u: files added as members or replacing members of the same name,
// their data appended at the end; a missing library is created first with
// the slot prompt.
#include <array>

#include "tev/commands.h"
#include "tev/directory_io.h"
#include "tev/run_end.h"
#include "tev/sector_copy.h"
#include "tev/slot_names.h"
#include "tev/slot_prompt.h"

namespace tev {

namespace {

// The slot for `file_name`: the first bearing that display name, else the
// first not active. Slot 0 is never taken, since it holds the directory's own
// length: a member written there would wreck the library.
Slot* choose_slot(RunState& run, const std::string& file_name, bool& existing) {
  DirectoryImage& dir = run.directory;
  for (std::size_t k = 1; k < dir.slot_count; ++k) {
    if (display_name(dir.slots[k]) == file_name) {
      existing = true;
      return &dir.slots[k];
    }
  }
  existing = false;
  for (std::size_t k = 1; k < dir.slot_count; ++k)
    if (dir.slots[k].status() != kActive) return &dir.slots[k];
  return nullptr;
}

void count_error(RunState& run, const std::string& text) {
  run.out.print(text);
  ++run.error_count;
}

// Fills a library that does not end on a sector boundary up to one, so that
// the next member's index names its first byte. Gives the sector count.
std::uint64_t end_on_sector(RunState& run, Stream& library, std::uint64_t length) {
  const std::size_t partial = length % kSectorSize;
  if (partial != 0) {
    std::array<std::uint8_t, kSectorSize> fill;
    fill.fill(kFill);
    const std::size_t missing = kSectorSize - partial;
    if (library.write(fill.data(), missing) < missing) fatal(run, "write error (fcopy)");
  }
  return (length + kSectorSize - 1) / kSectorSize;
}

void add_file(RunState& run, const std::string& file_name, Stream& library) {
  std::unique_ptr<Stream> source = run.files.open_read(file_name);
  if (!source) return count_error(run, file_name + ": can't find to add\n");
  // A file is copied up to the length it had when it was opened (so the
  // library added to itself ends), and only as far as a slot's length reaches.
  const std::optional<std::uint64_t> limit = source->regular_size();
  if (limit && *limit > std::uint64_t{kMaxSectorField} * kSectorSize)
    return count_error(run, file_name + ": too large to add\n");
  const std::optional<std::uint64_t> end = library.seek_end();
  if (!end) fatal(run, "write error (fcopy)");
  bool existing = false;
  Slot* slot = choose_slot(run, file_name, existing);
  if (slot == nullptr || (*end + kSectorSize - 1) / kSectorSize > kMaxSectorField)
    return count_error(run, "Can't add " + file_name + ", library is full\n");
  run.out.print((existing ? "Updating existing file " : "Adding new file ") + file_name + "\n");
  slot->set_status(kActive);
  slot_name(file_name, *slot);
  slot->set_index(static_cast<std::uint16_t>(end_on_sector(run, library, *end)));
  slot->set_length(copy_file_in(run, *source, limit, library));
}

}  // namespace

void update_library(RunState& run, const std::string& library_name) {
  std::unique_ptr<Stream> library = run.files.open_update(library_name);
  if (!library) {
    // Only a name that nothing bears is created; an existing file that cannot
    // be opened is never replaced.
    if (run.files.exists(library_name)) open_error(run, library_name);
    library = run.files.create_new(library_name);
    if (!library) open_error(run, library_name);
    if (!allocate_directory(run, *library)) {
      library.reset();
      run.files.remove(library_name);
      fatal(run, "no answer to slot prompt");
    }
  }
  read_directory(run, *library);
  for (const NameEntry& entry : run.names) {
    if (run.error_count != 0) break;
    add_file(run, entry.name, *library);
  }
  if (run.error_count != 0) run.out.print("fatal errors - last file may be bad\n");
  write_directory(run, *library);
}

}  // namespace tev
