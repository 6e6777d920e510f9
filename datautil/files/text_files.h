// Text files and disk operations: file numbers 1 to 3, reading by field and
// by line, writing in whole 128-byte blocks with the end-of-file mark, the
// directory listing and delete.
//
// Every failing operation raises its error code through the error trap. The
// trap returns only for the recoverable codes (a refused name at open and
// create, a missing file, a write-protected disk); the operation then has no
// effect, and an open or create returns the code. A write-protect error
// while writing or closing (after the file was created) abandons the request
// (ReturnToMenu) once the trap printed it. A failed read is always fatal.
// Using a file number that is not open in the mode asked for is a slip of
// the program: it stops at once with the fatal error report.
//
// Every file written is flushed to the disk (fsync) when it is closed; a
// failed flush is a failed write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/numbers/decimal.h"
#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/console/screen.h"

namespace datautil {

// The outcome of an open or create: kOk, or the recoverable code that the
// trap reported (the file number stays free). True when the file is open.
struct Opened {
  ErrorCode error = kOk;
  explicit operator bool() const { return error == kOk; }
};

class TextFiles {
 public:
  static constexpr int kFiles = 3;

  TextFiles(Disk& disk, ErrorTrap& trap);
  ~TextFiles();  // closes all files, ignoring errors
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  Opened open_read(int number, std::string_view spec);
  Opened create(int number, std::string_view spec);
  // Writes the end-of-file mark and the last block of a file open for
  // writing, then frees the number. Closing a free number does nothing.
  void close(int number);
  void close_all();
  // Closes every file without raising errors (program end after a report).
  void close_all_quietly();
  bool is_open(int number) const;

  // True when no further character can be read: next byte 26 or no data.
  bool at_end(int number);
  // Skips blanks, tabs, line ends and NUL bytes, then tests the end: true
  // when nothing but such bytes is left before the end.
  bool at_end_of_data(int number);

  // Readers. Bytes of value 0 are ignored. A line feed that does not follow a
  // carriage return is a line end too, so files with bare LF line ends read
  // like CR LF ones. Reading when at_end() is true raises
  // kInputPastEnd.
  //
  // Field reader. A text field goes into `out` (its capacity is reused); a
  // numeric field beyond the number range raises kOverflow. Before a numeric field
  // line ends are skipped like blanks.
  void read_text_field(int number, std::string& out);
  // A numeric field is scanned once, straight from the read buffer, and
  // rounded to `precision`.
  Decimal read_number_field(int number, Precision precision);
  // at_end_of_data() and, when it is false, read_number_field() into
  // `value`; false at the end of the data.
  bool read_number_unless_at_end(int number, Precision precision, Decimal& value);
  // The same field written at `out` in its standard number form
  // (write_number_form; `out` has room for kNumberFormMax characters);
  // the length, or 0 at the end of the data. A field whose text already is
  // that form (a sign or none, then the digits as the form writes them) is
  // copied as it stands.
  std::size_t read_number_form_unless_at_end(int number, Precision precision, char* out);
  // One field for each of `precisions`, field k read as
  // read_number_form_unless_at_end() reads it at precisions[k] and written
  // at out + starts[k] after a comma; starts[0] is 0, starts[count] the end
  // of the last. `out` has room for kNumberFormMax + 1 characters a field
  // and `starts` for count + 1 entries. The count of fields read: fewer
  // when the data end first. A line of exactly these fields, each its own
  // form, is checked and copied at once.
  std::size_t read_number_forms(int number, std::span<const Precision> precisions, char* out,
                                std::uint16_t* starts);
  // Line reader: up to the next CR (consumed with a following LF), at most
  // 255 characters; the rest of a longer line comes with the next call. A
  // line end right after the 255th character still belongs to that line.
  void read_line(int number, std::string& out);
  // The whole next line, of any length.
  void read_whole_line(int number, std::string& out);

  // Print operation into a file open for writing (no line-fit rule). Bytes
  // collect in a buffer of many blocks that goes to the disk only when full,
  // so the file grows in whole 128-byte blocks; close adds the end-of-file
  // mark and fills its block with 0x1A. A failed write closes the file.
  void write(int number, std::string_view text);
  void write_number(int number, const Decimal& value, Precision precision);
  void end_line(int number);
  void quoted_list_line(int number, std::initializer_list<std::string_view> texts);

  // A name as the directory listing shows it: 8 name positions, "." (a
  // blank when there is no extension), 3 extension positions.
  using ListedName = std::array<char, 12>;
  // The names matching `spec` (wildcards allowed), in code order.
  // kFileNotFound when none matches, kBadFileName for a refused
  // specification (as at delete: kBadFileNumber is the refusal of open and
  // create only); the list is empty then.
  std::vector<ListedName> matching_names(std::string_view spec);
  // Lists the names matching `spec` on the screen, six a line 13 columns
  // apart, in code order, with the errors of matching_names().
  void directory_listing(Screen& screen, std::string_view spec);
  // Removes the file; kBadFileName for a refused specification,
  // kFileNotFound when missing, kFileAlreadyOpen when open.
  void delete_file(std::string_view spec);

  // True when both specifications are valid and name the same file: the
  // same name, or names that lead to the same host file.
  bool same_file(std::string_view a, std::string_view b);

 private:
  enum class Mode { kFree, kRead, kWrite };
  struct Slot {
    Mode mode = Mode::kFree;
    FileSpec spec{};
    std::unique_ptr<HostFile> file;
    std::unique_ptr<char[]> buffer;  // kept for the life of the files
    std::size_t pos = 0;             // reading: next byte in the buffer
    std::size_t len = 0;             // bytes held in the buffer
    bool ended = false;              // reading: end mark or end of data met
  };

  // The slot of a file open as `mode`; never null: a wrong number or mode
  // stops the program first.
  Slot* use(int number, Mode mode);
  void raise(ErrorCode code);
  Opened refuse(ErrorCode code);  // raises `code` and returns it
  Opened start(int number, std::string_view spec, Mode mode);
  void release(Slot& s);
  int next(Slot& s);  // the next byte (not taken), -1 at the end
  void take(Slot& s) { ++s.pos; }
  // Blanks; blanks and line ends; blanks, tabs and line ends.
  enum class Gaps { kBlanks, kBlanksAndLineEnds, kAll };
  void skip(Slot& s, Gaps gaps);
  void take_line_end(Slot& s);
  // A numeric field read in one pass over the buffer when the field and what
  // ends it lie there and hold only a sign, digits and a point; false, with
  // nothing taken, otherwise.
  bool quick_number(Slot& s, Precision precision, Decimal& value);
  // A numeric field whose text is its own standard number form, copied to
  // `out` as that form when the field and what ends it lie in the buffer;
  // 0, with nothing taken, otherwise.
  std::size_t quick_form(Slot& s, Precision precision, char* out);
  // read_number_forms() for a line in the buffer that holds exactly the
  // fields asked for, each its own form; false, with nothing taken, otherwise.
  bool quick_forms(Slot& s, std::span<const Precision> precisions, char* out, std::uint16_t* starts);
  // Takes `c` when it is a comma or a line end; true then.
  bool take_separator(Slot& s, int c);
  void read_until_line_end(Slot& s, std::string& out, std::size_t limit);
  void put(Slot& s, std::string_view bytes);
  void flush(Slot& s);
  ErrorCode finish(Slot& s);
  [[noreturn]] void write_failed(Slot& s, ErrorCode code);
  bool in_use(const FileSpec& spec) const;

  Disk& disk_;
  ErrorTrap& trap_;
  Slot slots_[kFiles];
};

}  // namespace datautil
