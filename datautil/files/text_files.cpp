#include "datautil/files/text_files.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <vector>

#include "datautil/console/break_note.h"
#include "datautil/files/control.h"
#include "datautil/files/error_codes.h"

namespace datautil {

namespace {

// Each file's buffer: a whole number of 128-byte blocks.
constexpr std::size_t kBuffer = 512 * 128;

}  // namespace

TextFiles::Slot::Slot(ErrorTrap& trap)
    : buffer(std::make_unique<char[]>(kBuffer)), reader(trap, {buffer.get(), kBuffer}), writer({buffer.get(), kBuffer}) {}

TextFiles::TextFiles(Disk& disk, ErrorTrap& trap) : disk_(disk), trap_(trap) {}

TextFiles::~TextFiles() { close_all_quietly(); }

Opened TextFiles::refuse(ErrorCode code) {
  trap_.raise(code);
  return {code};
}

// Every caller names a file it opened itself in the mode it opened it in; a
// wrong number or mode is a slip of the program, which stops at once.
void TextFiles::misused() {
  assert(false && "file number not open in this mode");
  trap_.fatal(kBadFileNumber);
}

bool TextFiles::in_use(const FileSpec& spec) const {
  for (const Slot& s : slots_)
    if (s.mode != Mode::kFree && s.spec == spec) return true;
  return waiting_ && waiting_spec_ == spec;
}

bool TextFiles::is_open(int number) const {
  return number >= 1 && number <= kFiles && slots_[number - 1].mode != Mode::kFree;
}

Opened TextFiles::start(int number, std::string_view text, Mode mode, Output kind) {
  const bool valid = number >= 1 && number <= kFiles;
  assert(valid && "no such file number");
  if (!valid) trap_.fatal(kBadFileNumber);
  Slot& s = slots_[number - 1];
  if (s.mode != Mode::kFree) return refuse(kFileAlreadyOpen);
  // A name the file specification rules refuse: kBadFileNumber at open and
  // create, kBadFileName at delete and listing.
  FileSpec spec;
  if (!parse_file_spec(text, spec)) return refuse(kBadFileNumber);
  // The same file may be read under two numbers, but not written while open.
  if (mode == Mode::kWrite && in_use(spec)) return refuse(kFileAlreadyOpen);
  ErrorCode code;
  if (mode == Mode::kRead) {
    code = disk_.open_read(spec, s.file);
  } else {
    // No open file is emptied under another of its names (a link).
    FileId open[kFiles];
    std::size_t n = 0;
    for (const Slot& other : slots_) {
      if (other.mode == Mode::kRead) open[n++] = other.file->id();
      if (other.mode == Mode::kWrite) open[n++] = other.output->id();
    }
    code = disk_.create(spec, std::span<const FileId>(open, n), s.output);
  }
  if (code != kOk) {
    s.file.reset();
    s.output.reset();
    return refuse(code);
  }
  s.mode = mode;
  s.spec = spec;
  s.kind = kind;
  if (mode == Mode::kWrite) s.typed = text;
  if (mode == Mode::kRead) {
    s.reader.start(*s.file);
  } else {
    s.writer.start(*s.output);
  }
  return {};
}

Opened TextFiles::open_read(int number, std::string_view spec) {
  return start(number, spec, Mode::kRead, Output::kAlone);
}
Opened TextFiles::create(int number, std::string_view spec, Output output) {
  return start(number, spec, Mode::kWrite, output);
}

// Frees the number; an output still open is dropped, its temporary removed.
void TextFiles::release(Slot& s) {
  if (s.file) s.file->close();
  s.file.reset();
  if (s.output) s.output->discard();
  s.output.reset();
  s.mode = Mode::kFree;
}

void TextFiles::rewind(int number) {
  Slot* s = use(number, Mode::kRead);
  if (ErrorCode code = s->file->rewind()) trap_.fatal(code);
  s->reader.start(*s->file);
}

std::unique_ptr<FolderLock> TextFiles::lock_for_reading(std::string_view text) {
  std::unique_ptr<FolderLock> lock;
  FileSpec spec;
  if (!parse_file_spec(text, spec)) return lock;
  if (ErrorCode code = disk_.lock(spec.drive, LockKind::kShared, lock)) trap_.fatal(code);
  return lock;
}

// --- writing ---------------------------------------------------------------

void TextFiles::write_failed(Slot& s, ErrorCode code) {
  release(s);
  trap_.raise(code);
  // The trap returns for a write-protected disk: the request ends there.
  throw ReturnToMenu{};
}

void TextFiles::put(Slot& s, std::string_view bytes) {
  if (ErrorCode code = s.writer.put(bytes)) write_failed(s, code);
}

void TextFiles::write(int number, std::string_view text) {
  put(*use(number, Mode::kWrite), text);
}

void TextFiles::write_line(int number, std::string_view head, std::span<const std::string_view> pieces) {
  Slot* s = use(number, Mode::kWrite);
  if (ErrorCode code = s->writer.put_line(head, pieces)) write_failed(*s, code);
}

void TextFiles::end_line(int number) { write(number, "\r\n"); }

void TextFiles::quoted_list_line(int number, std::initializer_list<std::string_view> texts) {
  Slot* s = use(number, Mode::kWrite);
  bool first = true;
  for (std::string_view t : texts) {
    put(*s, first ? "\"" : ",\"");
    put(*s, t);
    put(*s, "\"");
    first = false;
  }
  put(*s, "\r\n");
}

ErrorCode TextFiles::finish(Slot& s) {
  const ErrorCode code = s.writer.finish();
  const ErrorCode closed = s.output->close();
  return code != kOk ? code : closed;
}

void TextFiles::close(int number) {
  if (!is_open(number)) return;
  Slot& s = slots_[number - 1];
  if (s.mode != Mode::kWrite) {
    release(s);
    return;
  }
  if (ErrorCode code = finish(s)) write_failed(s, code);
  // A break that came while the last block was written: the output is
  // dropped on the way out instead of taking its name.
  act_on_break_note();
  std::unique_ptr<NewFile> output = std::move(s.output);
  const Output kind = s.kind;
  const FileSpec spec = s.spec;
  std::string typed = std::move(s.typed);
  release(s);
  put_in_place(std::move(output), kind, spec, std::move(typed));
}

// Like a failed write: the request ends there (for write protection, once
// the trap printed it). What was not put in place is dropped on the way out.
void TextFiles::place_failed(ErrorCode code) {
  trap_.raise(code);
  throw ReturnToMenu{};
}

void TextFiles::put_in_place(std::unique_ptr<NewFile> output, Output kind, const FileSpec& spec,
                             std::string typed) {
  if (kind == Output::kAlone) {
    if (holding_) {
      held_.push_back({std::move(output), nullptr, std::move(typed)});
    } else {
      place_alone(*output);
    }
    return;
  }
  if (!waiting_ || waiting_kind_ == kind) {
    waiting_ = std::move(output);
    waiting_kind_ = kind;
    waiting_spec_ = spec;
    waiting_typed_ = std::move(typed);
    return;
  }
  std::unique_ptr<NewFile> other = std::move(waiting_);
  const bool data_last = kind == Output::kDataFile;
  std::unique_ptr<NewFile> data = std::move(data_last ? output : other);
  std::unique_ptr<NewFile> dictionary = std::move(data_last ? other : output);
  std::string name = std::move(data_last ? typed : waiting_typed_);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && name.find(':', dot) == std::string::npos)
    name.resize(dot);
  if (holding_) {
    held_.push_back({std::move(data), std::move(dictionary), std::move(name)});
  } else {
    place_pair(*data, *dictionary);
  }
}

void TextFiles::place_alone(NewFile& output) {
  ErrorCode code = output.place();
  if (code == kOk) code = output.flush_folder();
  if (code != kOk) place_failed(code);
}

// The disk puts them in place together under the folder's lock, held alone:
// no reader opens the pair half renamed, two runs that write the same data
// set leave one whole, and a failure leaves the old pair as it was.
void TextFiles::place_pair(NewFile& data, NewFile& dictionary) {
  if (ErrorCode code = disk_.place_pair(data, dictionary)) place_failed(code);
}

void TextFiles::place_held() {
  std::vector<Held> held = std::move(held_);
  held_.clear();
  for (Held& h : held) {
    placing_ = h.name;
    if (h.dictionary) {
      place_pair(*h.first, *h.dictionary);
    } else {
      place_alone(*h.first);
    }
  }
}

// Every file is closed even when one of them ends the request.
void TextFiles::close_all() {
  bool abandoned = false;
  for (int number = 1; number <= kFiles; ++number) {
    try {
      close(number);
    } catch (const ReturnToMenu&) {
      abandoned = true;
    }
  }
  if (abandoned) throw ReturnToMenu{};
}

void TextFiles::discard_outputs() {
  for (Slot& s : slots_)
    if (s.mode == Mode::kWrite) release(s);
  waiting_.reset();
}

void TextFiles::close_all_quietly() {
  for (Slot& s : slots_) release(s);
  waiting_.reset();
  held_.clear();
}

// --- names and delete --------------------------------------------------

std::vector<FileSpec> TextFiles::matching_names(std::string_view text) {
  std::vector<FileSpec> names;
  FileSpec pattern;
  if (!parse_file_spec(text, pattern, true)) {
    trap_.raise(kBadFileName);
    return names;
  }
  if (ErrorCode code = disk_.list(pattern.drive, names)) {
    names.clear();
    trap_.raise(code);
    return names;
  }
  std::erase_if(names, [&](const FileSpec& name) { return !spec_matches(pattern, name); });
  if (names.empty()) trap_.raise(kFileNotFound);
  return names;
}

void TextFiles::delete_file(std::string_view text) {
  FileSpec spec;
  if (!parse_file_spec(text, spec)) {
    trap_.raise(kBadFileName);
    return;
  }
  if (in_use(spec)) {
    trap_.raise(kFileAlreadyOpen);
    return;
  }
  if (ErrorCode code = disk_.remove(spec)) trap_.raise(code);
}

bool TextFiles::same_file(std::string_view a, std::string_view b) {
  FileSpec x;
  FileSpec y;
  if (!parse_file_spec(a, x) || !parse_file_spec(b, y)) return false;
  if (x == y) return true;
  // Different names may lead to one host file (links). A name that leads
  // nowhere names no file yet; its open or create reports what is wrong.
  FileId first;
  FileId second;
  return disk_.identify(x, first) == kOk && disk_.identify(y, second) == kOk && first == second;
}

bool TextFiles::names_file(std::string_view spec, const FileId& id) {
  FileSpec parsed;
  FileId found;
  return parse_file_spec(spec, parsed) && disk_.identify(parsed, found) == kOk && found == id;
}

ErrorCode TextFiles::look_up(std::string_view spec) {
  FileSpec parsed;
  FileId found;
  return parse_file_spec(spec, parsed) ? disk_.identify(parsed, found) : kBadFileNumber;
}

bool TextFiles::drive_ready(char drive) {
  FileSpec none;
  none.drive = drive;
  std::fill(std::begin(none.name), std::end(none.name), ' ');
  std::fill(std::begin(none.ext), std::end(none.ext), ' ');
  FileId found;
  return disk_.identify(none, found) != kDiskNotReady;
}

}  // namespace datautil
