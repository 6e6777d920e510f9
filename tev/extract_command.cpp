// Commands e and p: selected active members copied out whole, e into files of
// the current folder (or of -C's folder, or onto standard output with -O),
// p onto the console; with -x squeezed members expanded on the way.
#include <cassert>
#include <memory>

#include "tev/commands.h"
#include "tev/created_file.h"
#include "tev/directory_io.h"
#include "tev/member_copy.h"
#include "tev/name_list.h"
#include "tev/name_match.h"
#include "tev/output_name.h"
#include "tev/run_end.h"
#include "tev/slot_names.h"
#include "tev/squeezed_member.h"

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

void bad_squeezed_data(RunState& run, const Slot& slot) {
  run.out.print_name(display_name(slot));
  run.out.print(": bad squeezed data\n");
  ++run.error_count;
}

void print_extracting(RunState& run, const Slot& slot) {
  run.out.print("Extracting ");
  run.out.print_name(display_name(slot));
  run.out.print("\n");
}

enum class Extracted { whole, cant_create, bad_data };

// Writes the member under a hidden name beside `file_name` (`write` puts its
// bytes into the stream, false for bad squeezed data), flushes it and
// renames it over the name, so that the name holds either its old file or
// the whole member. The hidden file goes again whenever it is not renamed.
template <class Write>
Extracted extract_to_file(RunState& run, const std::string& file_name, Write write) {
  HostResult<TemporaryFile> created = run.files.create_temporary(file_name);
  if (!created) return Extracted::cant_create;
  CreatedFile temporary(run.files, created->name);
  if (!write(*created->stream)) return Extracted::bad_data;
  if (!created->stream->sync()) fatal(run, kWriteFailure);
  created->stream.reset();
  if (!run.files.rename(temporary.name(), file_name)) return Extracted::cant_create;
  temporary.renamed();
  return Extracted::whole;
}

// The path of a member's file: its name in -C's folder, or in the current one.
std::string output_path(const RunState& run, const std::string& name) {
  const std::string& folder = run.options.output_folder;
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// The path of a member's file for `name`; nothing when there is no name or
// it is the library's own (a member named like the library would replace it).
std::optional<std::string> member_path(RunState& run, const std::string& library_name,
                                       const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  std::string path = output_path(run, *name);
  if (run.files.same_file(path, library_name)) return std::nullopt;
  return path;
}

// e into a file: the member's name checked, and the file put in place whole.
void extract_member(RunState& run, const std::string& library_name, Stream& library, const Slot& slot) {
  print_extracting(run, slot);
  const std::optional<std::string> file_name = member_path(run, library_name, output_name(slot));
  if (!file_name) return cant_create(run);
  // A member that cannot be read whole never costs the file of its name.
  if (!inside_library(library, slot)) fatal(run, "Can't read");
  const Extracted put = extract_to_file(run, *file_name, [&](Stream& file) {
    copy_member_out(run, library, slot, file, kWriteFailure);
    return true;
  });
  if (put != Extracted::whole) cant_create(run);
}

// e -x: a squeezed member expanded into a file of its original name (or of
// its display name when that will not do); any other member as without -x.
void extract_expanded(RunState& run, const std::string& library_name, Stream& library, const Slot& slot,
                      Unsqueezer& unsqueezer) {
  SqueezeHeader header;
  const SqueezeForm form =
      inside_library(library, slot) ? read_member_header(run, library, slot, header) : SqueezeForm::plain;
  if (form == SqueezeForm::plain) return extract_member(run, library_name, library, slot);
  std::optional<std::string> name;
  if (form == SqueezeForm::squeezed) name = expanded_name(header.original_name);
  if (!name) name = output_name(slot);
  run.out.print("Extracting ");
  run.out.print_name(display_name(slot));
  if (name && form == SqueezeForm::squeezed) {
    run.out.print(" as ");
    run.out.print_name(*name);
  }
  run.out.print("\n");
  if (form == SqueezeForm::truncated) return bad_squeezed_data(run, slot);
  const std::optional<std::string> file_name = member_path(run, library_name, name);
  if (!file_name) return cant_create(run);
  const Extracted put = extract_to_file(run, *file_name, [&](Stream& file) {
    return expand_member(run, library, slot, header, unsqueezer, file, kWriteFailure);
  });
  if (put == Extracted::bad_data) bad_squeezed_data(run, slot);
  if (put == Extracted::cant_create) cant_create(run);
}

// Takes the bytes and forgets them: an expansion that only checks the data.
class CheckingSink : public ByteSink {
 public:
  Transfer write(const std::uint8_t* /*data*/, std::size_t size) override { return {size, 0}; }
};

// p -x and -O -x: nothing of a squeezed member reaches the target before its
// data have been expanded once and found whole.
void copy_expanded(RunState& run, Stream& library, const Slot& slot, Unsqueezer& unsqueezer, ByteSink& target,
                   std::string_view write_failure) {
  SqueezeHeader header;
  const SqueezeForm form = read_member_header(run, library, slot, header);
  if (form == SqueezeForm::plain) return copy_member_out(run, library, slot, target, write_failure);
  CheckingSink check;
  if (form == SqueezeForm::truncated || !expand_member(run, library, slot, header, unsqueezer, check, write_failure) ||
      !expand_member(run, library, slot, header, unsqueezer, target, write_failure))
    bad_squeezed_data(run, slot);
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
  const std::unique_ptr<Unsqueezer> unsqueezer = run.options.expand ? std::make_unique<Unsqueezer>() : nullptr;
  auto copy_out = [&](const Slot& slot, ByteSink& target, std::string_view write_failure) {
    if (unsqueezer) return copy_expanded(run, *library, slot, *unsqueezer, target, write_failure);
    copy_member_out(run, *library, slot, target, write_failure);
  };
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
    if (to_console) {
      print_extracting(run, slot);
      Output& console = run.console.screen();
      copy_out(slot, console, kWriteFailure);
      if (!console.flush()) fatal(run, kWriteFailure);
    } else if (to_standard_output) {
      print_extracting(run, slot);
      (void)run.out.flush();  // each "Extracting" line before its member's bytes
      copy_out(slot, standard_output, "write error (stdout)");
    } else if (unsqueezer) {
      extract_expanded(run, library_name, *library, slot, *unsqueezer);
    } else {
      extract_member(run, library_name, *library, slot);
    }
  }
  library.reset();
  report_not_found(run);
}

}  // namespace tev
