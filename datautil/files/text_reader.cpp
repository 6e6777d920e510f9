#include "datautil/files/text_reader.h"

#include <algorithm>
#include <cstring>

#include "datautil/files/error_codes.h"
#include "datautil/numbers/short_copy.h"

namespace datautil {

namespace {

// `n` bytes at `field` into `out`; a code as long as the one before it, as
// the codes of a file mostly are, is copied over it.
void take_field(std::string& out, const char* field, std::size_t n) {
  if (out.size() == n) {
    short_copy(out.data(), field, n);
  } else {
    out.assign(field, n);
  }
}

[[gnu::always_inline]] inline void drop_trailing_blanks(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
}

}  // namespace

void TextReader::start(HostFile& file) {
  file_ = &file;
  pos_ = len_ = 0;
  ended_ = false;
}

void TextReader::fill() {
  // The byte before the rest stays before it: the comma that a line of own
  // forms is handed out from.
  const std::size_t before = pos_ > 0 ? 1 : 0;
  const std::size_t rest = len_ - pos_ + before;
  std::memmove(buffer_.data(), buffer_.data() + pos_ - before, rest);
  pos_ = before;
  len_ = rest;
  std::size_t got = 0;
  const ErrorCode code = file_->read(buffer_.data() + rest, buffer_.size() - rest, got);
  if (code != kOk) {
    pos_ = len_ = 0;
    ended_ = true;
    trap_.fatal(code);
  }
  len_ += got;
  if (got == 0) ended_ = true;
}

int TextReader::next() {
  for (;;) {
    while (pos_ < len_) {
      const char c = buffer_[pos_];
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
    fill();
  }
}

template <std::uint8_t kGaps>
void TextReader::skip() {
  constexpr std::uint8_t kPast = text_byte::kAny & ~kGaps;
  for (;;) {
    // The run held in the buffer first; next() passes NUL bytes, refills
    // the buffer and meets the end.
    pos_ = find_held<kPast>(pos_, len_);
    if (pos_ < len_ && !text_byte::is(buffer_[pos_], text_byte::kNul | text_byte::kEnd)) return;
    const int c = next();
    if (c < 0 || !text_byte::is(static_cast<char>(c), kGaps)) return;
  }
}
template void TextReader::skip<text_byte::kBlank>();

void TextReader::take_line_end() {
  const int c = next();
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
  pos_ = find_held<text_byte::kData | text_byte::kEnd>(pos_, len_);
  return pos_ < len_ && buffer_[pos_] != kEndMark;
}

bool TextReader::at_end_of_data_past_gaps() {
  skip<text_byte::kGaps>();
  // skip() stops at a byte of data in the buffer, or at the end.
  return pos_ >= len_ && next() < 0;
}

inline bool TextReader::take_held_field(std::string& out) {
  if (pos_ >= len_ || buffer_[pos_] == ' ' || buffer_[pos_] == '"') return false;
  const std::size_t limit = std::min(len_, pos_ + kFieldMax + 1);
  const std::size_t end = find_held<text_byte::kFieldStops>(pos_, limit);
  if (end == limit) return false;
  const char stop = buffer_[end];
  if (stop != ',' && stop != '\r' && stop != '\n') return false;
  // Its trailing blanks are dropped.
  const char* const field = buffer_.data() + pos_;
  std::size_t n = end - pos_;
  while (n > 0 && field[n - 1] == ' ') --n;
  take_field(out, field, n);
  if (stop == ',') {
    pos_ = end + 1;
  } else {
    pos_ = end;
    take_line_end();
  }
  return true;
}

void TextReader::read_text_field(std::string& out) {
  if (!take_held_field(out)) read_text_field_slowly(out);
}

void TextReader::read_text_field_slowly(std::string& out) {
  out.clear();
  skip<text_byte::kBlank>();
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
    skip<text_byte::kBlank>();
    take_separator(next());
    return;
  }
  if (take_held_field(out)) return;
  while ((c = next()) >= 0 && !take_separator(c)) {
    if (out.size() == kFieldMax) break;
    out.push_back(static_cast<char>(c));
    take();
  }
  drop_trailing_blanks(out);
}

void TextReader::read_until_line_end(std::string& out, std::size_t limit) {
  out.clear();
  if (next() < 0) {
    trap_.raise(kInputPastEnd);
    return;
  }
  for (;;) {
    // The run of ordinary bytes held in the buffer at once.
    const std::size_t run = find_held<text_byte::kLineStops>(pos_, len_);
    const std::size_t n = std::min(run - pos_, limit - out.size());
    out.append(buffer_.data() + pos_, n);
    pos_ += n;
    const int c = next();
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
