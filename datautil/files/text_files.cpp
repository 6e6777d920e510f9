#include "datautil/files/text_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

#include "datautil/files/control.h"
#include "datautil/files/error_codes.h"
#include "datautil/numbers/decimal_scan.h"
#include "datautil/numbers/number_form.h"
#include "datautil/numbers/own_forms.h"

namespace datautil {

namespace {

constexpr std::size_t kBlock = 128;
constexpr std::size_t kBuffer = 512 * kBlock;  // a whole number of blocks
constexpr std::size_t kFieldMax = 255;
constexpr char kEndMark = 26;  // Ctrl-Z
// The rest of the last block after the end mark is filled with the mark's
// own byte (0x1A): one byte under two names, for the two jobs it does.
constexpr char kFiller = kEndMark;
// The quick form reader copies this many bytes of a field (a sign, 16
// digits and a point fit).
constexpr std::size_t kFormCopy = 24;

// True when the 8 bytes at `p` hold a CR, a LF, a NUL or the end mark.
bool holds_line_stop(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  auto has = [&](std::uint64_t byte) {
    const std::uint64_t x = word ^ (byte * kOnes);
    return (x - kOnes) & ~x & (0x80 * kOnes);
  };
  return (has('\r') | has('\n') | has(0) | has(kEndMark)) != 0;
}

// Where the next field starts after the digits of a number that end at `p`
// (before `end`): past the blanks and one comma or one line end, most often
// one blank and a comma. nullptr when the number goes on (an exponent, other
// text), NUL bytes or the end mark follow, or the buffer ends first.
const char* past_field_end(const char* p, const char* end) {
  if (p == end) return nullptr;
  bool separator_at_p = true;
  if (end - p >= 2 && p[0] == ' ' && p[1] == ',') {
    p += 2;
    separator_at_p = false;
  } else if (*p == ' ') {
    do {
      if (++p == end) return nullptr;
    } while (*p == ' ');
    if (*p == 0 || *p == kEndMark) return nullptr;
    separator_at_p = *p == ',' || *p == '\r' || *p == '\n';  // else the next field follows
  } else if (*p != ',' && *p != '\r' && *p != '\n') {
    return nullptr;
  }
  if (separator_at_p && *p++ == '\r') {
    if (p == end) return nullptr;
    if (*p == '\n') ++p;
  }
  return p;
}

}  // namespace

TextFiles::TextFiles(Disk& disk, ErrorTrap& trap) : disk_(disk), trap_(trap) {
  for (Slot& s : slots_) s.buffer = std::make_unique<char[]>(kBuffer);
}

TextFiles::~TextFiles() { close_all_quietly(); }

void TextFiles::raise(ErrorCode code) { trap_.raise(code); }

Opened TextFiles::refuse(ErrorCode code) {
  trap_.raise(code);
  return {code};
}

// Every caller names a file it opened itself in the mode it opened it in; a
// wrong number or mode is a slip of the program, which stops at once.
TextFiles::Slot* TextFiles::use(int number, Mode mode) {
  const bool valid = number >= 1 && number <= kFiles && slots_[number - 1].mode == mode;
  assert(valid && "file number not open in this mode");
  if (!valid) trap_.fatal(kBadFileNumber);
  return &slots_[number - 1];
}

bool TextFiles::in_use(const FileSpec& spec) const {
  for (const Slot& s : slots_)
    if (s.mode != Mode::kFree && s.spec == spec) return true;
  return false;
}

bool TextFiles::is_open(int number) const {
  return number >= 1 && number <= kFiles && slots_[number - 1].mode != Mode::kFree;
}

Opened TextFiles::start(int number, std::string_view text, Mode mode) {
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
    for (const Slot& other : slots_)
      if (other.mode != Mode::kFree) open[n++] = other.file->id();
    code = disk_.create(spec, std::span<const FileId>(open, n), s.file);
  }
  if (code != kOk) {
    s.file.reset();
    return refuse(code);
  }
  s.mode = mode;
  s.spec = spec;
  s.pos = s.len = 0;
  s.ended = false;
  return {};
}

Opened TextFiles::open_read(int number, std::string_view spec) { return start(number, spec, Mode::kRead); }
Opened TextFiles::create(int number, std::string_view spec) { return start(number, spec, Mode::kWrite); }

void TextFiles::release(Slot& s) {
  if (s.file) s.file->close();
  s.file.reset();
  s.mode = Mode::kFree;
  s.pos = s.len = 0;
}

// --- reading ---------------------------------------------------------------

int TextFiles::next(Slot& s) {
  for (;;) {
    while (s.pos < s.len) {
      char c = s.buffer[s.pos];
      if (c == 0) {
        ++s.pos;
        continue;
      }
      if (c == kEndMark) {
        // Nothing after the end-of-file mark is ever read.
        s.ended = true;
        s.pos = s.len = 0;
        return -1;
      }
      return static_cast<unsigned char>(c);
    }
    if (s.ended) return -1;
    std::size_t got = 0;
    ErrorCode code = s.file->read(s.buffer.get(), kBuffer, got);
    s.pos = 0;
    s.len = got;
    if (code != kOk) {
      // A failed read is never taken for the end of the file.
      s.len = 0;
      s.ended = true;
      trap_.fatal(code);
    }
    if (got == 0) s.ended = true;
  }
}

void TextFiles::skip(Slot& s, Gaps gaps) {
  const bool tabs = gaps == Gaps::kAll;
  const bool line_ends = gaps != Gaps::kBlanks;
  for (;;) {
    // The run held in the buffer first; next() passes NUL bytes, refills
    // the buffer and meets the end.
    const char* buffer = s.buffer.get();
    std::size_t pos = s.pos;
    for (; pos < s.len; ++pos) {
      const char c = buffer[pos];
      if (c == ' ' || (tabs && c == '\t') || (line_ends && (c == '\r' || c == '\n'))) continue;
      break;
    }
    s.pos = pos;
    if (pos < s.len && buffer[pos] != 0 && buffer[pos] != kEndMark) return;
    const int c = next(s);
    if (c == ' ' || (tabs && c == '\t') || (line_ends && (c == '\r' || c == '\n'))) continue;
    return;
  }
}

void TextFiles::take_line_end(Slot& s) {
  int c = next(s);
  if (c == '\n') {
    take(s);
  } else if (c == '\r') {
    take(s);
    if (next(s) == '\n') take(s);
  }
}

bool TextFiles::take_separator(Slot& s, int c) {
  if (c == ',') {
    take(s);
    return true;
  }
  if (c == '\r' || c == '\n') {
    take_line_end(s);
    return true;
  }
  return false;
}

bool TextFiles::at_end(int number) {
  return next(*use(number, Mode::kRead)) < 0;
}

bool TextFiles::at_end_of_data(int number) {
  Slot* s = use(number, Mode::kRead);
  skip(*s, Gaps::kAll);
  return next(*s) < 0;
}

void TextFiles::read_text_field(int number, std::string& out) {
  out.clear();
  Slot* s = use(number, Mode::kRead);
  skip(*s, Gaps::kBlanks);
  int c = next(*s);
  if (c < 0) {
    raise(kInputPastEnd);
    return;
  }
  if (c == '"') {
    take(*s);
    // Everything up to the closing quote, line ends included.
    while ((c = next(*s)) >= 0 && c != '"') {
      if (out.size() == kFieldMax) return;  // the rest is the next field
      out.push_back(static_cast<char>(c));
      take(*s);
    }
    if (c < 0) return;
    take(*s);
    skip(*s, Gaps::kBlanks);
    take_separator(*s, next(*s));
    return;
  }
  // A field that ends in the buffer with a comma or a line end, with no
  // NUL byte or end mark before it, is taken at once.
  const char* const field = s->buffer.get() + s->pos;
  const std::size_t room = std::min(s->len - s->pos, kFieldMax + 1);
  std::size_t n = 0;
  while (n < room && field[n] != ',' && field[n] != '\r' && field[n] != '\n' && field[n] != 0 &&
         field[n] != kEndMark)
    ++n;
  if (n < room && field[n] != 0 && field[n] != kEndMark) {
    out.assign(field, n);
    s->pos += n;
    take_separator(*s, field[n]);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return;
  }
  while ((c = next(*s)) >= 0 && !take_separator(*s, c)) {
    if (out.size() == kFieldMax) break;
    out.push_back(static_cast<char>(c));
    take(*s);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
}

// Inlined into its two callers: it runs for every numeric field.
[[gnu::always_inline]] inline bool TextFiles::quick_number(Slot& s, Precision precision, Decimal& value) {
  const char* const begin = s.buffer.get();
  const char* const end = begin + s.len;
  const char* p = begin + s.pos;
  if (end - p >= 4) {
    // The most common field of all, a flag of one digit as written: " d ,".
    const unsigned digit = static_cast<unsigned char>(p[1]) - unsigned{'0'};
    if (p[0] == ' ' && p[2] == ' ' && p[3] == ',' && digit < 10) {
      s.pos += 4;
      value = {};
      if (digit != 0) value.coefficient = digit;
      return true;
    }
  }
  while (p != end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
  const char* const limit = end - p > static_cast<std::ptrdiff_t>(kFieldMax) ? p + kFieldMax : end;
  // The digits gather in registers, eight at a time; more than 17
  // significant digits are left to the general reader.
  bool negative = false;
  if (p != limit && (*p == '-' || *p == '+')) negative = *p++ == '-';
  while (p != limit && *p == '0') ++p;  // leading zeros
  std::uint64_t digits = 0;
  int kept = take_digits(p, limit, digits);
  std::int32_t scale = 0;
  if (p != limit && *p == '.') {
    ++p;
    if (kept == 0) {
      for (; p != limit && *p == '0'; ++p) --scale;  // zeros before the first digit
    }
    const int fraction = take_digits(p, limit, digits, kept);
    kept += fraction;
    scale -= fraction;
  }
  if (kept > DigitRun::kKept) return false;
  if (p == limit) return false;
  p = past_field_end(p, end);
  if (p == nullptr) return false;
  s.pos = static_cast<std::size_t>(p - begin);
  DigitRun run;
  run.digits = digits;
  run.scale = scale;
  run.kept = static_cast<std::uint8_t>(kept);
  run.negative = negative;
  if (!exact_digits(run, precision, value)) raise(kOverflow);
  return true;
}

bool TextFiles::read_number_unless_at_end(int number, Precision precision, Decimal& value) {
  Slot* s = use(number, Mode::kRead);
  if (quick_number(*s, precision, value)) return true;
  if (at_end_of_data(number)) return false;
  value = read_number_field(number, precision);
  return true;
}

std::size_t TextFiles::quick_form(Slot& s, Precision precision, char* out) {
  const char* const p = s.buffer.get() + s.pos;
  if (s.len - s.pos < kOwnFormLookahead) return 0;
  const std::size_t size = own_form_size(p, precision);
  if (size == 0) return 0;
  std::memcpy(out, p, kFormCopy);
  const char separator = p[size];
  s.pos += size + 1 + (separator == '\r' && p[size + 1] == '\n');
  return size;
}

bool TextFiles::quick_forms(Slot& s, std::span<const Precision> precisions, char* out, std::uint16_t* starts) {
  const char* const line = s.buffer.get() + s.pos;
  const std::size_t size = line_of_own_forms(line, s.buffer.get() + s.len, precisions, starts);
  if (size == 0) return false;
  out[0] = ',';
  std::memcpy(out + 1, line, size);
  s.pos += size + 1 + (line[size] == '\r' && line[size + 1] == '\n');
  return true;
}

std::size_t TextFiles::read_number_form_unless_at_end(int number, Precision precision, char* out) {
  Slot* s = use(number, Mode::kRead);
  if (std::size_t size = quick_form(*s, precision, out)) return size;
  Decimal value;
  if (!read_number_unless_at_end(number, precision, value)) return 0;
  return write_number_form(out, value, precision);
}

std::size_t TextFiles::read_number_forms(int number, std::span<const Precision> precisions, char* out,
                                         std::uint16_t* starts) {
  Slot* s = use(number, Mode::kRead);
  if (quick_forms(*s, precisions, out, starts)) return precisions.size();
  std::size_t at = 0;
  for (std::size_t k = 0; k < precisions.size(); ++k) {
    starts[k] = static_cast<std::uint16_t>(at);
    out[at++] = ',';
    const std::size_t size = read_number_form_unless_at_end(number, precisions[k], out + at);
    if (size == 0) return k;
    at += size;
  }
  starts[precisions.size()] = static_cast<std::uint16_t>(at);
  return precisions.size();
}

Decimal TextFiles::read_number_field(int number, Precision precision) {
  Slot* s = use(number, Mode::kRead);
  Decimal value;
  if (quick_number(*s, precision, value)) return value;
  skip(*s, Gaps::kBlanksAndLineEnds);
  int c = next(*s);
  if (c < 0) {
    raise(kInputPastEnd);
    return {};
  }
  // The field runs to the first blank, comma or line end, at most 255
  // characters; the scanner sees each of them once, in the buffer.
  DecimalScanner scanner;
  std::size_t n = 0;
  for (;;) {
    const char* buffer = s->buffer.get();
    std::size_t pos = s->pos;
    const std::size_t stop = std::min(s->len, pos + (kFieldMax - n));
    // Sign, digits and point in one tight run, then character by character.
    pos = static_cast<std::size_t>(scanner.scan_plain(buffer + pos, buffer + stop) - buffer);
    while (pos < stop) {
      char b = buffer[pos];
      if (b == ' ' || b == ',' || b == '\r' || b == '\n' || b == 0 || b == kEndMark) break;
      scanner.feed(b);
      ++pos;
    }
    n += pos - s->pos;
    s->pos = pos;
    c = next(*s);  // refills the buffer, passes NUL bytes, meets the end mark
    if (c < 0 || take_separator(*s, c)) break;
    if (c == ' ') {
      // The blanks after a number, then one comma or one line end.
      skip(*s, Gaps::kBlanks);
      take_separator(*s, next(*s));
      break;
    }
    if (n == kFieldMax) break;  // the rest is the next field
  }
  ReadDecimal read = scanner.finish(precision);
  if (read.overflow) raise(kOverflow);
  return read.value;
}

void TextFiles::read_until_line_end(Slot& s, std::string& out, std::size_t limit) {
  out.clear();
  if (next(s) < 0) {
    raise(kInputPastEnd);
    return;
  }
  for (;;) {
    // Take the run of ordinary bytes held in the buffer at once, looked
    // for eight bytes at a time.
    std::size_t run = s.pos;
    while (run + 8 <= s.len && !holds_line_stop(s.buffer.get() + run)) run += 8;
    while (run < s.len) {
      char c = s.buffer[run];
      if (c == '\r' || c == '\n' || c == 0 || c == kEndMark) break;
      ++run;
    }
    std::size_t n = std::min(run - s.pos, limit - out.size());
    out.append(s.buffer.get() + s.pos, n);
    s.pos += n;
    int c = next(s);
    if (c < 0) return;
    if (c == '\r' || c == '\n') {
      take_line_end(s);
      return;
    }
    if (out.size() == limit) return;  // the rest is the next line
  }
}

void TextFiles::read_line(int number, std::string& out) {
  read_until_line_end(*use(number, Mode::kRead), out, kFieldMax);
}

void TextFiles::read_whole_line(int number, std::string& out) {
  read_until_line_end(*use(number, Mode::kRead), out, out.max_size());
}

// --- writing ---------------------------------------------------------------

void TextFiles::write_failed(Slot& s, ErrorCode code) {
  release(s);
  trap_.raise(code);
  // The trap returns for a write-protected disk: the request ends there.
  throw ReturnToMenu{};
}

void TextFiles::flush(Slot& s) {
  ErrorCode code = s.file->write(s.buffer.get(), s.len);
  s.len = 0;
  if (code != kOk) write_failed(s, code);
}

void TextFiles::put(Slot& s, std::string_view bytes) {
  while (!bytes.empty() && s.mode == Mode::kWrite) {
    if (s.len == kBuffer) {
      flush(s);
      continue;
    }
    std::size_t n = std::min(kBuffer - s.len, bytes.size());
    std::memcpy(s.buffer.get() + s.len, bytes.data(), n);
    s.len += n;
    bytes.remove_prefix(n);
  }
}

void TextFiles::write(int number, std::string_view text) {
  put(*use(number, Mode::kWrite), text);
}

void TextFiles::write_number(int number, const Decimal& value, Precision precision) {
  write(number, number_form(value, precision).view());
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

// The end-of-file mark, 0x1A filler to the end of its block, the last
// buffer, the flush to the disk and the host close. Returns kOk or the first
// error code.
ErrorCode TextFiles::finish(Slot& s) {
  if (s.len == kBuffer) {
    ErrorCode code = s.file->write(s.buffer.get(), s.len);
    s.len = 0;
    if (code != kOk) return code;
  }
  s.buffer[s.len++] = kEndMark;
  std::size_t fill = (kBlock - s.len % kBlock) % kBlock;
  std::memset(s.buffer.get() + s.len, kFiller, fill);
  s.len += fill;
  ErrorCode code = s.file->write(s.buffer.get(), s.len);
  s.len = 0;
  if (code == kOk) code = s.file->flush();
  ErrorCode closed = s.file->close();
  s.file.reset();
  return code != kOk ? code : closed;
}

void TextFiles::close(int number) {
  if (!is_open(number)) return;
  Slot& s = slots_[number - 1];
  if (s.mode == Mode::kWrite) {
    if (ErrorCode code = finish(s)) {
      write_failed(s, code);
      return;
    }
  }
  release(s);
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

void TextFiles::close_all_quietly() {
  for (Slot& s : slots_) {
    if (s.mode == Mode::kWrite) finish(s);
    release(s);
  }
}

// --- directory and delete --------------------------------------------------

std::vector<TextFiles::ListedName> TextFiles::matching_names(std::string_view text) {
  std::vector<ListedName> shown;
  FileSpec pattern;
  if (!parse_file_spec(text, pattern, true)) {
    raise(kBadFileName);
    return shown;
  }
  std::vector<FileSpec> found;
  if (ErrorCode code = disk_.list(pattern.drive, found)) {
    raise(code);
    return shown;
  }
  for (const FileSpec& f : found) {
    if (!spec_matches(pattern, f)) continue;
    ListedName& a = shown.emplace_back();
    std::memcpy(a.data(), f.name, 8);
    a[8] = std::memcmp(f.ext, "   ", 3) == 0 ? ' ' : '.';
    std::memcpy(a.data() + 9, f.ext, 3);
  }
  if (shown.empty()) {
    raise(kFileNotFound);
    return shown;
  }
  std::sort(shown.begin(), shown.end());
  return shown;
}

void TextFiles::directory_listing(Screen& screen, std::string_view text) {
  for (const ListedName& a : matching_names(text)) {
    screen.text(std::string_view(a.data(), a.size()));
    if (screen.column() + 13 < Screen::kWidth) {
      screen.text(" ");
    } else {
      screen.end_line();
    }
  }
  if (!screen.at_line_start()) screen.end_line();
}

void TextFiles::delete_file(std::string_view text) {
  FileSpec spec;
  if (!parse_file_spec(text, spec)) {
    raise(kBadFileName);
    return;
  }
  if (in_use(spec)) {
    raise(kFileAlreadyOpen);
    return;
  }
  if (ErrorCode code = disk_.remove(spec)) raise(code);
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

}  // namespace datautil
