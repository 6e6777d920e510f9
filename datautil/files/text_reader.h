// Reading one text file forward through a large buffer: fields as the
// records hold them, numbers, lines and the end of the file.
//
// Bytes of value 0 are ignored. A line feed that does not follow a carriage
// return is a line end too, so files with bare LF line ends read like CR LF
// ones. Nothing after the end-of-file mark (26) is read. Reading when
// at_end() is true raises kInputPastEnd; a numeric field beyond the number
// range raises kOverflow; a failed read is fatal, never the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/numbers/decimal.h"

namespace datautil {

class TextReader {
 public:
  // Reads through `buffer`, which outlives the reader.
  TextReader(ErrorTrap& trap, std::span<char> buffer) : trap_(trap), buffer_(buffer) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Starts reading `file` at its first byte; `file` stays open while read.
  void start(HostFile& file);

  // True when no further character can be read: next byte 26 or no data.
  bool at_end();
  // Skips blanks, tabs, line ends and NUL bytes, then tests the end: true
  // when nothing but such bytes is left before the end.
  bool at_end_of_data();

  // A text field into `out` (its capacity is reused): a quoted one up to its
  // closing quote, any other up to a comma or a line end, trailing blanks
  // dropped; at most 255 characters, the rest is the next field.
  void read_text_field(std::string& out);
  // A numeric field, scanned once, straight from the buffer, and rounded to
  // `precision`. Line ends before it are skipped like blanks.
  Decimal read_number_field(Precision precision);
  // at_end_of_data() and, when it is false, read_number_field() into
  // `value`; false at the end of the data.
  bool read_number_unless_at_end(Precision precision, Decimal& value);
  // The same field written at `out` in its standard number form
  // (write_number_form; `out` has room for kNumberFormMax characters);
  // the length, or 0 at the end of the data. A field whose text already is
  // that form (a sign or none, then the digits as the form writes them) is
  // copied as it stands.
  std::size_t read_number_form_unless_at_end(Precision precision, char* out);
  // One field for each of `precisions`, field k read as
  // read_number_form_unless_at_end() reads it at precisions[k] and written
  // at out + starts[k] after a comma; starts[0] is 0, starts[count] the end
  // of the last. `out` has room for kNumberFormMax + 1 characters a field
  // and `starts` for count + 1 entries. The count of fields read: fewer
  // when the data end first. A line of exactly these fields, each its own
  // form, is checked and copied at once.
  std::size_t read_number_forms(std::span<const Precision> precisions, char* out, std::uint16_t* starts);

  // Up to the next CR (consumed with a following LF), at most 255
  // characters; the rest of a longer line comes with the next call. A line
  // end right after the 255th character still belongs to that line.
  void read_line(std::string& out);
  // The whole next line, of any length.
  void read_whole_line(std::string& out);

 private:
  int next();  // the next byte (not taken), -1 at the end
  void take() { ++pos_; }
  // Blanks; blanks and line ends; blanks, tabs and line ends.
  enum class Gaps { kBlanks, kBlanksAndLineEnds, kAll };
  void skip(Gaps gaps);
  void take_line_end();
  // Takes `c` when it is a comma or a line end; true then.
  bool take_separator(int c);
  // A numeric field read in one pass over the buffer when the field and what
  // ends it lie there and hold only a sign, digits and a point; false, with
  // nothing taken, otherwise.
  bool quick_number(Precision precision, Decimal& value);
  // A numeric field whose text is its own standard number form, copied to
  // `out` as that form when the field and what ends it lie in the buffer;
  // 0, with nothing taken, otherwise.
  std::size_t quick_form(Precision precision, char* out);
  // read_number_forms() for a line in the buffer that holds exactly the
  // fields asked for, each its own form; false, with nothing taken, otherwise.
  bool quick_forms(std::span<const Precision> precisions, char* out, std::uint16_t* starts);
  void read_until_line_end(std::string& out, std::size_t limit);

  ErrorTrap& trap_;
  std::span<char> buffer_;
  HostFile* file_ = nullptr;
  std::size_t pos_ = 0;  // the next byte in the buffer
  std::size_t len_ = 0;  // bytes held in the buffer
  bool ended_ = false;   // end mark or end of data met
};

}  // namespace datautil
