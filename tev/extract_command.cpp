// Commands e and p: selected active members copied out whole, e into files of
// the current folder (or of -C's folder, or onto standard output with -O),
// p onto the console.
#include <cassert>

#include "tev/commands.h"
#include "tev/created_file.h"
#include "tev/directory_io.h"
#include "tev/member_copy.h"
#include "tev/name_list.h"
#include "tev/name_match.h"
#include "tev/output_name.h"
#include "tev/run_end.h"
#include "tev/slot_names.h"

namespace tev {

namespace {

constexpr const char* kWriteFailure = "write error (acopy)";

void cant_create(RunState& run) {
  run.out.print(" - can't create output file\n");
  ++run.error_count;
}

// A member runs past the library's end when its last sector does.
bool inside_library(Stream& library, const Slot& slot) {
  const std::optional<std::uint64_t> size = library.regular_size();
  const std::uint64_t end = (std::uint64_t{slot.index()} + slot.length()) * kSectorSize;
  return !size || end <= *size;
}

// Writes the member under a hidden name beside `file_name`, flushes it and
// renames it over the name, so that the name holds either its old file or
// the whole member. False when the output cannot be created or put in place.
bool extract_to_file(RunState& run, Stream& library, const Slot& slot, const std::string& file_name) {
  HostResult<TemporaryFile> created = run.files.create_temporary(file_name);
  if (!created) return false;
  CreatedFile temporary(run.files, created->name);
  copy_member_out(run, library, slot, *created->stream, kWriteFailure);
  if (!created->stream->sync()) fatal(run, kWriteFailure);
  created->stream.reset();
  if (!run.files.rename(temporary.name(), file_name)) return false;
  temporary.renamed();
  return true;
}

// The path of a member's file: its name in -C's folder, or in the current one.
std::string output_path(const RunState& run, const std::string& name) {
  const std::string& folder = run.options.output_folder;
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// e into a file: the member's name checked, and the file put in place whole.
void extract_member(RunState& run, const std::string& library_name, Stream& library, const Slot& slot) {
  // A member named like the library itself would replace the library.
  std::optional<std::string> file_name = output_name(slot);
  if (file_name) *file_name = output_path(run, *file_name);
  if (file_name && run.files.same_file(*file_name, library_name)) file_name.reset();
  if (!file_name) return cant_create(run);
  // A member that cannot be read whole never costs the file of its name.
  if (!inside_library(library, slot)) fatal(run, "Can't read");
  if (!extract_to_file(run, library, slot, *file_name)) cant_create(run);
}

}  // namespace

void extract_members(RunState& run, const std::string& library_name, bool to_console) {
  // With -O standard output carries the members' bytes alone; every message
  // goes to standard error.
  const bool to_standard_output = !to_console && run.options.to_standard_output;
  ByteSink& standard_output = run.out.target();
  if (to_standard_output) {
    assert(run.standard_error != nullptr);
    if (!run.out.redirect(*run.standard_error)) fatal(run, "write error (stdout)");
  }
  HostResult<std::unique_ptr<Stream>> opened = run.files.open_library(library_name, LibraryAccess::read);
  if (!opened) open_error(run, library_name);
  std::unique_ptr<Stream> library = opened.take();
  read_directory(run, *library);
  const DirectoryImage& dir = run.directory;
  for (std::size_t k = 1; k < dir.slot_count; ++k) {
    const Slot& slot = dir.slots[k];
    if (slot.status() != kActive) continue;
    if (!is_selected(run, slot)) continue;
    // Of two members of one stored name (a library made elsewhere) the
    // first is taken, so that no file gets an older member's data.
    if (later_namesake(dir, k)) {
      report_namesake(run, slot);
      continue;
    }
    run.out.print("Extracting ");
    run.out.print_name(display_name(slot));
    run.out.print("\n");
    if (to_console) {
      Output& console = run.console.screen();
      copy_member_out(run, *library, slot, console, kWriteFailure);
      if (!console.flush()) fatal(run, kWriteFailure);
    } else if (to_standard_output) {
      (void)run.out.flush();  // each "Extracting" line before its member's bytes
      copy_member_out(run, *library, slot, standard_output, "write error (stdout)");
    } else {
      extract_member(run, library_name, *library, slot);
    }
  }
  library.reset();
  report_not_found(run);
}

}  // namespace tev
