// Reading one text file forward through a large buffer: fields as the
// records hold them, numbers, lines and the end of the file.
//
// Bytes of value 0 are ignored. A line feed that does not follow a carriage
// return is a line end too, so files with bare LF line ends read like CR LF
// ones. Nothing after the end-of-file mark (26) is read. Reading a text
// field or a line when at_end() is true raises kInputPastEnd; a numeric
// field beyond the number range raises kOverflow; a failed read is fatal,
// never the end of the file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/text_bytes.h"
#include "datautil/numbers/decimal.h"
#include "datautil/numbers/number_form.h"
#include "datautil/numbers/own_forms.h"

namespace datautil {

// The most characters of a numeric field as read_number_forms() writes it:
// a comma and a standard number form.
constexpr std::size_t kNumberFieldMax = kNumberFormMax + 1;

class TextReader {
 public:
  static constexpr std::size_t kFieldMax = 255;  // the characters of a field or a line

  // Reads through `buffer`, which outlives the reader.
  TextReader(ErrorTrap& trap, std::span<char> buffer) : trap_(trap), buffer_(buffer) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Starts reading `file` at its first byte; `file` stays open while read.
  void start(HostFile& file);
  // The check of a line of own forms (the widest this processor runs unless
  // asked for another, as tests do to hold each against the others); kept
  // for every file the reader reads.
  void use_line_check(LineCheck check) { line_check_ = check; }

  // True when no further character can be read: next byte 26 or no data.
  bool at_end();
  // Skips blanks, tabs, line ends and NUL bytes, then tests the end: true
  // when nothing but such bytes is left before the end.
  bool at_end_of_data() { return !data_next() && at_end_of_data_past_gaps(); }

  // A text field into `out` (its capacity is reused): a quoted one up to its
  // closing quote, any other up to a comma or a line end, trailing blanks
  // dropped; at most 255 characters, the rest is the next field.
  void read_text_field(std::string& out);
  // The numeric fields of a record, one for each of `precisions`: each the
  // number its text spells (sign, digits, point, exponent), rounded to its
  // precision, written at out[starts[k], starts[k + 1]) as a comma and its
  // standard number form (write_number_form); starts[0] is 0. `out` holds
  // kNumberFieldMax characters a field and `starts` one entry more than the
  // fields. Before each field the data may end (at_end_of_data()): the count
  // of fields read, fewer then. Line ends before a field are skipped like
  // blanks; a field ends at a blank, a comma or a line end, and blanks up
  // to a following comma go with it.
  //
  // A line in the buffer that holds exactly these fields, each already its
  // own form (own_forms.h), is checked and copied at once; any other is read
  // field by field. Such a line fills only the starts `wanted` asks for
  // (line_of_own_forms()); a line read field by field fills them all.
  std::size_t read_number_forms(std::span<const Precision> precisions, std::span<char> out,
                                std::span<std::uint16_t> starts, std::uint64_t wanted = kAllStarts);
  // The same, without copying a line of own forms: `text` is set to the
  // fields' text (out[0, starts[fields]) above), the line's own bytes in the
  // read buffer when the byte before them there is a comma, else at `out`.
  // Text in the buffer stays as it is until the next operation on the file
  // but data_held(): the reader may then refill or move its buffer.
  std::size_t read_number_forms(std::span<const Precision> precisions, std::span<char> out,
                                std::span<std::uint16_t> starts, std::uint64_t wanted, std::string_view& text);
  // Skips the blanks, tabs, line ends and NUL bytes held in the buffer,
  // without reading on: true when a byte of data follows them there (then
  // at_end_of_data() is false and reads nothing). Moves no byte.
  bool data_held() { return data_next() || data_held_past_gaps(); }

  // Up to the next CR (consumed with a following LF), at most 255
  // characters; the rest of a longer line comes with the next call. A line
  // end right after the 255th character still belongs to that line.
  void read_line(std::string& out);
  // The whole next line, of any length.
  void read_whole_line(std::string& out);

 private:
  int next();  // the next byte (not taken), -1 at the end
  void take() { ++pos_; }
  // True when the next byte is held and is data: no gap, NUL byte or end mark.
  bool data_next() const { return pos_ < len_ && text_byte::is(buffer_[pos_], text_byte::kData); }
  bool at_end_of_data_past_gaps();
  bool data_held_past_gaps();

  // The one fill: moves the bytes not yet taken, with the one before them,
  // to the buffer's start and reads on after them, so that a line the
  // buffer's end cut lies whole in the buffer. A failed read is fatal,
  // never the end of the file.
  void fill();
  // The one scan of the held bytes: the first at [from, to) of a kind in
  // `kStops` (text_bytes.h), or `to`. A few stop bytes are looked for eight
  // bytes at a time.
  template <std::uint8_t kStops>
  std::size_t find_held(std::size_t from, std::size_t to) const;
  // Passes the gaps of `kGaps` and NUL bytes, reading on as needed.
  template <std::uint8_t kGaps>
  void skip();
  void take_line_end();
  // Takes `c` when it is a comma or a line end; true then.
  bool take_separator(int c);

  // The fields held whole in the buffer, taken at once: false, with nothing
  // taken, for any other. A text field that starts with no blank or quote
  // and ends at a comma or a line end; a line of own forms.
  [[gnu::always_inline]] bool take_held_field(std::string& out);
  [[gnu::always_inline]] bool take_held_forms(std::span<const Precision> precisions, std::span<char> out,
                                              std::span<std::uint16_t> starts, std::uint64_t wanted,
                                              std::string_view& text);
  // The slow path of each read, byte by byte through next().
  [[gnu::noinline]] void read_text_field_slowly(std::string& out);
  [[gnu::noinline]] std::size_t read_forms_one_by_one(std::span<const Precision> precisions, std::span<char> out,
                                                      std::span<std::uint16_t> starts, std::string_view& text);
  // One numeric field written at `out` in its standard number form: the
  // length, or 0 at the end of the data.
  std::size_t read_number_form(Precision precision, std::span<char, kNumberFormMax> out);
  void read_until_line_end(std::string& out, std::size_t limit);
  [[noreturn]] void no_room_for_fields();

  ErrorTrap& trap_;
  std::span<char> buffer_;
  HostFile* file_ = nullptr;
  std::size_t pos_ = 0;  // the next byte in the buffer
  std::size_t len_ = 0;  // bytes held in the buffer
  bool ended_ = false;   // end mark or end of data met
  LineCheck line_check_ = widest_line_check();
};

template <std::uint8_t kStops>
inline std::size_t TextReader::find_held(std::size_t from, std::size_t to) const {
  const char* const held = buffer_.data();
  if constexpr ((kStops & text_byte::kOther) == 0 && text_byte::count_of(kStops) <= 6) {
    for (; from + 8 <= to; from += 8) {
      const std::uint64_t stops = text_byte::kinds_in_word<kStops>(held + from);
      if (stops != 0) return from + static_cast<std::size_t>(std::countr_zero(stops) / 8);
    }
  }
  while (from < to && !text_byte::is(held[from], kStops)) ++from;
  return from;
}

}  // namespace datautil
