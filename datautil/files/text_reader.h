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

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/numbers/decimal.h"
#include "datautil/numbers/number_form.h"
#include "datautil/numbers/own_forms.h"

namespace datautil {

// The most characters of a numeric field as read_number_forms() writes it:
// a comma and a standard number form.
constexpr std::size_t kNumberFieldMax = kNumberFormMax + 1;

class TextReader {
 public:
  static constexpr char kEndMark = 26;           // Ctrl-Z: nothing after it is read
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
                                std::span<std::uint16_t> starts, std::uint64_t wanted, std::string_view& text) {
    if (out.size() < precisions.size() * kNumberFieldMax || starts.size() <= precisions.size()) no_room_for_fields();
    if (quick_forms(precisions, out, starts, wanted, text)) return precisions.size();
    return read_forms_one_by_one(precisions, out, starts, text);
  }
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
  // True when the next byte is held and is data: no gap, NUL byte or end mark.
  bool data_next() const {
    if (pos_ >= len_) return false;
    const char c = buffer_[pos_];
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0 && c != kEndMark;
  }
  bool at_end_of_data_past_gaps();
  bool data_held_past_gaps();
  // Moves the bytes not yet taken, with the one before them, to the buffer's
  // start and reads on after them, so that a line the buffer's end cut lies
  // whole in the buffer.
  void refill_keeping_rest();
  void take() { ++pos_; }
  // Blanks; blanks and line ends; blanks, tabs and line ends.
  enum class Gaps { kBlanks, kBlanksAndLineEnds, kAll };
  void skip(Gaps gaps);
  void take_line_end();
  // Takes `c` when it is a comma or a line end; true then.
  bool take_separator(int c);
  // read_number_forms() for a line of own forms; false, with nothing taken,
  // for any other.
  bool quick_forms(std::span<const Precision> precisions, std::span<char> out, std::span<std::uint16_t> starts,
                   std::uint64_t wanted, std::string_view& text) {
    // A line that the buffer's end may cut is checked with the rest of it.
    if (len_ - pos_ < kLineCheckReach && !ended_ && pos_ > 0 && line_check_ != LineCheck::kFieldByField)
      refill_keeping_rest();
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
  [[noreturn]] void no_room_for_fields();
  // read_number_forms() field by field.
  [[gnu::noinline]] std::size_t read_forms_one_by_one(std::span<const Precision> precisions, std::span<char> out,
                                                      std::span<std::uint16_t> starts, std::string_view& text);
  // One numeric field written at `out` in its standard number form: the
  // length, or 0 at the end of the data.
  std::size_t read_number_form(Precision precision, std::span<char, kNumberFormMax> out);
  void read_until_line_end(std::string& out, std::size_t limit);
  // read_text_field() of any field but a short one held in the buffer.
  [[gnu::noinline]] void read_other_text_field(std::string& out);

  ErrorTrap& trap_;
  std::span<char> buffer_;
  HostFile* file_ = nullptr;
  std::size_t pos_ = 0;  // the next byte in the buffer
  std::size_t len_ = 0;  // bytes held in the buffer
  bool ended_ = false;   // end mark or end of data met
  LineCheck line_check_ = widest_line_check();
};

}  // namespace datautil
