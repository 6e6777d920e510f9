#include "datautil/files/text_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "datautil/files/error_codes.h"
#include "datautil/numbers/decimal_scan.h"
#include "datautil/numbers/number_form.h"
#include "datautil/numbers/own_forms.h"

namespace datautil {

namespace {

constexpr std::size_t kFieldMax = 255;
constexpr char kEndMark = 26;  // Ctrl-Z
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

void TextReader::start(HostFile& file) {
  file_ = &file;
  pos_ = len_ = 0;
  ended_ = false;
}

int TextReader::next() {
  for (;;) {
    while (pos_ < len_) {
      char c = buffer_[pos_];
      if (c == 0) {
        ++pos_;
        continue;
      }
      if (c == kEndMark) {
        // Nothing after the end-of-file mark is ever read.
        ended_ = true;
        pos_ = len_ = 0;
        return -1;
      }
      return static_cast<unsigned char>(c);
    }
    if (ended_) return -1;
    std::size_t got = 0;
    ErrorCode code = file_->read(buffer_.data(), buffer_.size(), got);
    pos_ = 0;
    len_ = got;
    if (code != kOk) {
      // A failed read is never taken for the end of the file.
      len_ = 0;
      ended_ = true;
      trap_.fatal(code);
    }
    if (got == 0) ended_ = true;
  }
}

void TextReader::skip(Gaps gaps) {
  const bool tabs = gaps == Gaps::kAll;
  const bool line_ends = gaps != Gaps::kBlanks;
  for (;;) {
    // The run held in the buffer first; next() passes NUL bytes, refills
    // the buffer and meets the end.
    const char* buffer = buffer_.data();
    std::size_t pos = pos_;
    for (; pos < len_; ++pos) {
      const char c = buffer[pos];
      if (c == ' ' || (tabs && c == '\t') || (line_ends && (c == '\r' || c == '\n'))) continue;
      break;
    }
    pos_ = pos;
    if (pos < len_ && buffer[pos] != 0 && buffer[pos] != kEndMark) return;
    const int c = next();
    if (c == ' ' || (tabs && c == '\t') || (line_ends && (c == '\r' || c == '\n'))) continue;
    return;
  }
}

void TextReader::take_line_end() {
  int c = next();
  if (c == '\n') {
    take();
  } else if (c == '\r') {
    take();
    if (next() == '\n') take();
  }
}

bool TextReader::take_separator(int c) {
  if (c == ',') {
    take();
    return true;
  }
  if (c == '\r' || c == '\n') {
    take_line_end();
    return true;
  }
  return false;
}

bool TextReader::at_end() {
  return next() < 0;
}

bool TextReader::at_end_of_data() {
    skip(Gaps::kAll);
  return next() < 0;
}

void TextReader::read_text_field(std::string& out) {
  out.clear();
    skip(Gaps::kBlanks);
  int c = next();
  if (c < 0) {
    trap_.raise(kInputPastEnd);
    return;
  }
  if (c == '"') {
    take();
    // Everything up to the closing quote, line ends included.
    while ((c = next()) >= 0 && c != '"') {
      if (out.size() == kFieldMax) return;  // the rest is the next field
      out.push_back(static_cast<char>(c));
      take();
    }
    if (c < 0) return;
    take();
    skip(Gaps::kBlanks);
    take_separator(next());
    return;
  }
  // A field that ends in the buffer with a comma or a line end, with no
  // NUL byte or end mark before it, is taken at once.
  const char* const field = buffer_.data() + pos_;
  const std::size_t room = std::min(len_ - pos_, kFieldMax + 1);
  std::size_t n = 0;
  while (n < room && field[n] != ',' && field[n] != '\r' && field[n] != '\n' && field[n] != 0 &&
         field[n] != kEndMark)
    ++n;
  if (n < room && field[n] != 0 && field[n] != kEndMark) {
    out.assign(field, n);
    pos_ += n;
    take_separator(field[n]);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return;
  }
  while ((c = next()) >= 0 && !take_separator(c)) {
    if (out.size() == kFieldMax) break;
    out.push_back(static_cast<char>(c));
    take();
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
}

// Inlined into its two callers: it runs for every numeric field.
[[gnu::always_inline]] inline bool TextReader::quick_number(Precision precision, Decimal& value) {
  const char* const begin = buffer_.data();
  const char* const end = begin + len_;
  const char* p = begin + pos_;
  if (end - p >= 4) {
    // The most common field of all, a flag of one digit as written: " d ,".
    const unsigned digit = static_cast<unsigned char>(p[1]) - unsigned{'0'};
    if (p[0] == ' ' && p[2] == ' ' && p[3] == ',' && digit < 10) {
      pos_ += 4;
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
  pos_ = static_cast<std::size_t>(p - begin);
  DigitRun run;
  run.digits = digits;
  run.scale = scale;
  run.kept = static_cast<std::uint8_t>(kept);
  run.negative = negative;
  if (!exact_digits(run, precision, value)) trap_.raise(kOverflow);
  return true;
}

bool TextReader::read_number_unless_at_end(Precision precision, Decimal& value) {
    if (quick_number(precision, value)) return true;
  if (at_end_of_data()) return false;
  value = read_number_field(precision);
  return true;
}

std::size_t TextReader::quick_form(Precision precision, char* out) {
  const char* const p = buffer_.data() + pos_;
  if (len_ - pos_ < kOwnFormLookahead) return 0;
  const std::size_t size = own_form_size(p, precision);
  if (size == 0) return 0;
  std::memcpy(out, p, kFormCopy);
  const char separator = p[size];
  pos_ += size + 1 + (separator == '\r' && p[size + 1] == '\n');
  return size;
}

bool TextReader::quick_forms(std::span<const Precision> precisions, char* out, std::uint16_t* starts) {
  const char* const line = buffer_.data() + pos_;
  const std::size_t size = line_of_own_forms(line, buffer_.data() + len_, precisions, starts);
  if (size == 0) return false;
  out[0] = ',';
  std::memcpy(out + 1, line, size);
  pos_ += size + 1 + (line[size] == '\r' && line[size + 1] == '\n');
  return true;
}

std::size_t TextReader::read_number_form_unless_at_end(Precision precision, char* out) {
    if (std::size_t size = quick_form(precision, out)) return size;
  Decimal value;
  if (!read_number_unless_at_end(precision, value)) return 0;
  return write_number_form(out, value, precision);
}

std::size_t TextReader::read_number_forms(std::span<const Precision> precisions, char* out,
                                          std::uint16_t* starts) {
    if (quick_forms(precisions, out, starts)) return precisions.size();
  std::size_t at = 0;
  for (std::size_t k = 0; k < precisions.size(); ++k) {
    starts[k] = static_cast<std::uint16_t>(at);
    out[at++] = ',';
    const std::size_t size = read_number_form_unless_at_end(precisions[k], out + at);
    if (size == 0) return k;
    at += size;
  }
  starts[precisions.size()] = static_cast<std::uint16_t>(at);
  return precisions.size();
}

Decimal TextReader::read_number_field(Precision precision) {
    Decimal value;
  if (quick_number(precision, value)) return value;
  skip(Gaps::kBlanksAndLineEnds);
  int c = next();
  if (c < 0) {
    trap_.raise(kInputPastEnd);
    return {};
  }
  // The field runs to the first blank, comma or line end, at most 255
  // characters; the scanner sees each of them once, in the buffer.
  DecimalScanner scanner;
  std::size_t n = 0;
  for (;;) {
    const char* buffer = buffer_.data();
    std::size_t pos = pos_;
    const std::size_t stop = std::min(len_, pos + (kFieldMax - n));
    // Sign, digits and point in one tight run, then character by character.
    pos = static_cast<std::size_t>(scanner.scan_plain(buffer + pos, buffer + stop) - buffer);
    while (pos < stop) {
      char b = buffer[pos];
      if (b == ' ' || b == ',' || b == '\r' || b == '\n' || b == 0 || b == kEndMark) break;
      scanner.feed(b);
      ++pos;
    }
    n += pos - pos_;
    pos_ = pos;
    c = next();  // refills the buffer, passes NUL bytes, meets the end mark
    if (c < 0 || take_separator(c)) break;
    if (c == ' ') {
      // The blanks after a number, then one comma or one line end.
      skip(Gaps::kBlanks);
      take_separator(next());
      break;
    }
    if (n == kFieldMax) break;  // the rest is the next field
  }
  ReadDecimal read = scanner.finish(precision);
  if (read.overflow) trap_.raise(kOverflow);
  return read.value;
}

void TextReader::read_until_line_end(std::string& out, std::size_t limit) {
  out.clear();
  if (next() < 0) {
    trap_.raise(kInputPastEnd);
    return;
  }
  for (;;) {
    // Take the run of ordinary bytes held in the buffer at once, looked
    // for eight bytes at a time.
    std::size_t run = pos_;
    while (run + 8 <= len_ && !holds_line_stop(buffer_.data() + run)) run += 8;
    while (run < len_) {
      char c = buffer_[run];
      if (c == '\r' || c == '\n' || c == 0 || c == kEndMark) break;
      ++run;
    }
    std::size_t n = std::min(run - pos_, limit - out.size());
    out.append(buffer_.data() + pos_, n);
    pos_ += n;
    int c = next();
    if (c < 0) return;
    if (c == '\r' || c == '\n') {
      take_line_end();
      return;
    }
    if (out.size() == limit) return;  // the rest is the next line
  }
}

void TextReader::read_line(std::string& out) {
  read_until_line_end(out, kFieldMax);
}

void TextReader::read_whole_line(std::string& out) {
  read_until_line_end(out, out.max_size());
}

}  // namespace datautil
