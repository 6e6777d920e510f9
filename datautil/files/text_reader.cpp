#include "datautil/files/text_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "datautil/console/short_copy.h"
#include "datautil/files/error_codes.h"

namespace datautil {

namespace {

// The top bit of each byte of the 8 at `p` (the first in the low byte) that
// is a CR, a LF, a NUL, the end mark or, with `commas`, a comma; bits above
// the first may be wrong.
[[gnu::always_inline]] inline std::uint64_t stops_in_word(const char* p, bool commas) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  auto has = [&](std::uint64_t byte) {
    const std::uint64_t x = word ^ (byte * kOnes);
    return (x - kOnes) & ~x & (0x80 * kOnes);
  };
  return has('\r') | has('\n') | has(0) | has(TextReader::kEndMark) | (commas ? has(',') : 0);
}

bool holds_line_stop(const char* p) { return stops_in_word(p, false) != 0; }

// `n` bytes at `field` into `out`; a code as long as the one before it, as
// the codes of a file mostly are, is copied over it.
void take_field(std::string& out, const char* field, std::size_t n) {
  if (out.size() == n) {
    short_copy(out.data(), field, n);
  } else {
    out.assign(field, n);
  }
}

}  // namespace

void TextReader::start(HostFile& file) {
  file_ = &file;
  pos_ = len_ = 0;
  ended_ = false;
}

void TextReader::refill_keeping_rest() {
  // The byte before the rest stays before it: the comma that a line of own
  // forms is handed out from.
  const std::size_t before = pos_ > 0 ? 1 : 0;
  const std::size_t rest = len_ - pos_ + before;
  std::memmove(buffer_.data(), buffer_.data() + pos_ - before, rest);
  pos_ = before;
  len_ = rest;
  std::size_t got = 0;
  ErrorCode code = file_->read(buffer_.data() + rest, buffer_.size() - rest, got);
  if (code != kOk) {
    // A failed read is never taken for the end of the file.
    len_ = 0;
    ended_ = true;
    trap_.fatal(code);
  }
  len_ += got;
  if (got == 0) ended_ = true;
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

bool TextReader::data_held_past_gaps() {
  const char* const buffer = buffer_.data();
  std::size_t pos = pos_;
  while (pos < len_) {
    const char c = buffer[pos];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0) break;
    ++pos;
  }
  pos_ = pos;
  return pos < len_ && buffer[pos] != kEndMark;
}

bool TextReader::at_end_of_data_past_gaps() {
  skip(Gaps::kAll);
  // skip() stops at a byte of data in the buffer, or at the end.
  return pos_ >= len_ && next() < 0;
}

void TextReader::read_text_field(std::string& out) {
  // The most common field, a code: one that starts with no blank or quote
  // and ends in a comma within the next 8 bytes, with no NUL byte, line end
  // or end mark before it, is taken at once.
  if (len_ - pos_ >= 8) {
    const char* const field = buffer_.data() + pos_;
    const std::uint64_t stops = stops_in_word(field, true);
    if (stops != 0 && field[0] != ' ' && field[0] != '"') {
      const auto n = static_cast<std::size_t>(std::countr_zero(stops) / 8);
      if (field[n] == ',') {
        take_field(out, field, n);
        pos_ += n + 1;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return;
      }
    }
  }
  read_other_text_field(out);
}

void TextReader::read_other_text_field(std::string& out) {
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
    take_field(out, field, n);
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
