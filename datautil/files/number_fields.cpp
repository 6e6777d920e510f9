// The numeric fields of a record: a line of own forms copied at once, any
// other read field by field.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "datautil/files/error_codes.h"
#include "datautil/files/text_reader.h"
#include "datautil/numbers/decimal_scan.h"
#include "datautil/numbers/number_form.h"
#include "datautil/numbers/own_forms.h"

namespace datautil {

inline bool TextReader::take_held_forms(std::span<const Precision> precisions, std::span<char> out,
                                        std::span<std::uint16_t> starts, std::uint64_t wanted,
                                        std::string_view& text) {
  // A line that the buffer's end may cut is checked with the rest of it.
  if (len_ - pos_ < kLineCheckReach && !ended_ && pos_ > 0 && line_check_ != LineCheck::kFieldByField) fill();
  const std::span<const char> rest(buffer_.data() + pos_, len_ - pos_);
  const std::size_t size = line_of_own_forms(rest, precisions, starts, line_check_, wanted);
  const char* const line = rest.data();
  if (size == 0) return false;
  if (pos_ > 0 && line[-1] == ',') {
    text = {line - 1, size + 1};
  } else {
    out[0] = ',';
    std::memcpy(out.data() + 1, line, size);
    text = {out.data(), size + 1};
  }
  pos_ += size + 1 + (line[size] == '\r' && line[size + 1] == '\n');
  return true;
}

std::size_t TextReader::read_number_forms(std::span<const Precision> precisions, std::span<char> out,
                                          std::span<std::uint16_t> starts, std::uint64_t wanted,
                                          std::string_view& text) {
  if (out.size() < precisions.size() * kNumberFieldMax || starts.size() <= precisions.size()) no_room_for_fields();
  if (take_held_forms(precisions, out, starts, wanted, text)) return precisions.size();
  return read_forms_one_by_one(precisions, out, starts, text);
}

// The copy of the forms goes with the read: no call between them.
[[gnu::flatten]] std::size_t TextReader::read_number_forms(std::span<const Precision> precisions,
                                                           std::span<char> out, std::span<std::uint16_t> starts,
                                                           std::uint64_t wanted) {
  std::string_view text;
  const std::size_t read = read_number_forms(precisions, out, starts, wanted, text);
  if (text.data() != out.data()) std::memcpy(out.data(), text.data(), text.size());
  return read;
}

void TextReader::no_room_for_fields() {
  assert(false && "no room for the fields");
  trap_.fatal(kOutOfMemory);
}

std::size_t TextReader::read_forms_one_by_one(std::span<const Precision> precisions, std::span<char> out,
                                              std::span<std::uint16_t> starts, std::string_view& text) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < precisions.size(); ++k) {
    starts[k] = static_cast<std::uint16_t>(at);
    out[at++] = ',';
    const std::size_t size = read_number_form(precisions[k], out.subspan(at).first<kNumberFormMax>());
    if (size == 0) {
      text = {out.data(), at - 1};
      return k;
    }
    at += size;
  }
  starts[precisions.size()] = static_cast<std::uint16_t>(at);
  text = {out.data(), at};
  return precisions.size();
}

std::size_t TextReader::read_number_form(Precision precision, std::span<char, kNumberFormMax> out) {
  if (at_end_of_data()) return 0;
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
      if (text_byte::is(b, text_byte::kNumberStops)) break;
      scanner.feed(b);
      ++pos;
    }
    n += pos - pos_;
    pos_ = pos;
    const int c = next();  // refills the buffer, passes NUL bytes, meets the end mark
    if (c < 0 || take_separator(c)) break;
    if (c == ' ') {
      // The blanks after a number, then one comma or one line end.
      skip<text_byte::kBlank>();
      take_separator(next());
      break;
    }
    if (n == kFieldMax) break;  // the rest is the next field
  }
  const ReadDecimal read = scanner.finish(precision);
  if (read.overflow) trap_.raise(kOverflow);
  return write_number_form(out, read.value, precision);
}

}  // namespace datautil
