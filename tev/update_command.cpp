// Command u: files added as members or replacing members of the same name,
// their data appended at the end; a missing library is created first with
// the slot prompt.
#include "tev/commands.h"
#include "tev/directory_io.h"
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

// The slot for `member`: the first bearing that display name, else the
// first not active. Slot 0 is never taken, since it holds the directory's own
// length: a member written there would wreck the library.
Slot* choose_slot(RunState& run, std::string_view member, bool& existing) {
  DirectoryImage& dir = run.directory;
  for (std::size_t k = 1; k < dir.slot_count; ++k) {
    if (display_name(dir.slots[k]) == member) {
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

// Adds the file at the library's `end`, which it moves past the new member.
void add_file(RunState& run, const std::string& file_name, Stream& library, std::uint64_t& end) {
  std::unique_ptr<Stream> source = run.files.open_read(file_name);
  if (!source) return count_error(run, file_name + ": can't find to add\n");
  // A file is read to its end, whatever length the host reports for it; only
  // the library added to itself stops at the length it had when opened.
  const std::optional<std::uint64_t> size = source->opened_size();
  if (size && *size > std::uint64_t{kMaxSectorField} * kSectorSize)
    return count_error(run, file_name + ": too large to add\n");
  const std::optional<std::uint64_t> limit = source->same_file_as(library) ? size : std::nullopt;
  const std::string_view member = member_name(file_name);
  bool existing = false;
  Slot* slot = choose_slot(run, member, existing);
  if (slot == nullptr || (end + kSectorSize - 1) / kSectorSize > kMaxSectorField)
    return count_error(run, "Can't add " + file_name + ", library is full\n");
  run.out.print((existing ? "Updating existing file " : "Adding new file ") + file_name + "\n");
  slot->set_status(kActive);
  slot_name(member, *slot);
  // A library that does not end on a sector boundary is filled up to one
  // first, so that the new member's index names its first byte.
  const std::uint64_t index = fill_to_sector(run, library, end);
  slot->set_index(static_cast<std::uint16_t>(index));
  const std::uint16_t sectors = copy_file_in(run, *source, size, limit, library);
  slot->set_length(sectors);
  end = (index + sectors) * kSectorSize;
}

// A library this run created: removed again when the run ends before its
// first directory is in it, by an early end here or by a signal through the
// host.
class NewLibrary {
 public:
  NewLibrary(FileSystem& files, const std::string& name) : files_(files), name_(name) {}
  ~NewLibrary() {
    if (whole_) return;
    files_.keep_created();
    files_.remove(name_);
  }
  NewLibrary(const NewLibrary&) = delete;
  NewLibrary& operator=(const NewLibrary&) = delete;

  void directory_written() {
    files_.keep_created();
    whole_ = true;
  }

 private:
  FileSystem& files_;
  const std::string& name_;
  bool whole_ = false;
};

std::unique_ptr<Stream> create_library(RunState& run, const std::string& library_name) {
  // Only a name that nothing bears is created; an existing file that cannot
  // be opened is never replaced.
  std::unique_ptr<Stream> library = run.files.create_exclusive(library_name, true);
  if (!library) open_error(run, library_name);
  NewLibrary created(run.files, library_name);
  if (!allocate_directory(run, *library)) fatal(run, "no answer to slot prompt");
  created.directory_written();
  return library;
}

}  // namespace

void update_library(RunState& run, const std::string& library_name) {
  std::unique_ptr<Stream> library = run.files.open_library(library_name, true);
  if (!library) library = create_library(run, library_name);
  read_directory(run, *library);
  // The library's end is asked once; each member added moves it on.
  const std::optional<std::uint64_t> start = library->seek_end();
  if (!start) fatal(run, "write error (fcopy)");
  std::uint64_t end = *start;
  for (const NameEntry& entry : run.names) {
    if (run.error_count != 0) break;
    add_file(run, entry.name, *library, end);
    library->start_sync();  // the disk writes while the next file is added
  }
  if (run.error_count != 0) run.out.print("fatal errors - last file may be bad\n");
  // The members' data is on the disk before a directory points at it.
  if (!library->sync()) fatal(run, "write error (fcopy)");
  write_directory_durably(run, *library);
}

}  // namespace tev
