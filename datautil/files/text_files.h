// The text files by number (1 to 3) and the disk operations on names:
// open, create and close, reading (TextReader) and writing (TextWriter)
// through the number, the names that match a pattern, delete.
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
// Every file written is an output that appears whole or not at all: it is
// written under a temporary name in its folder, flushed to the disk (fsync)
// when it is closed, and only then takes its own name (a rename, then a flush
// of the folder); a failed flush or rename is a failed write. The two files of
// a data set take their names together once both are closed, the data file
// first, under a lock of their folder that no other run holds then (Disk::
// place_pair); when either cannot take its name the old pair stays. An output
// that is dropped (discard_outputs, close_all_quietly, a failed write) never
// takes its name: what held the name before keeps it.
//
// A break (break_note.h) noted while a request runs ends it at its next file
// operation, or at the close of an output before the output takes its name,
// by BreakKey: the request does not finish, and its outputs are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/console/break_note.h"
#include "datautil/files/error_trap.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/text_reader.h"
#include "datautil/files/text_writer.h"
#include "datautil/numbers/decimal.h"

namespace datautil {

// The outcome of an open or create: kOk, or the recoverable code that the
// trap reported (the file number stays free). True when the file is open.
struct Opened {
  ErrorCode error = kOk;
  explicit operator bool() const { return error == kOk; }
};

// How an output takes its name.
enum class Output {
  kAlone,       // at its own close
  kDataFile,    // with the dictionary of its data set, once both are closed
  kDictionary,  // with the data file of its data set
};

class TextFiles {
 public:
  static constexpr int kFiles = 3;

  TextFiles(Disk& disk, ErrorTrap& trap);
  ~TextFiles();  // closes all files, ignoring errors
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  Opened open_read(int number, std::string_view spec);
  Opened create(int number, std::string_view spec, Output output = Output::kAlone);
  // Writes the end-of-file mark and the last block of a file open for
  // writing, flushes it and puts it in place (or keeps it waiting for the
  // other file of its data set), then frees the number. Closing a free
  // number does nothing.
  void close(int number);
  void close_all();
  // Reads the file open for reading under `number` again from its first
  // byte: the same file, also when another run has put a new file under its
  // name meanwhile. A failure is fatal.
  void rewind(int number);
  // Drops every output that is open or waiting for its partner: none of
  // them takes its name. Inputs stay open, and so do held outputs, which
  // are whole.
  void discard_outputs();
  // From now on an output that is closed waits, whole and flushed, until
  // place_held() puts it in place: a command shows and flushes its count
  // line first, so that a failed write of it leaves every output unplaced.
  void hold_placing() { holding_ = true; }
  // Puts the held outputs in place (a data set's two files together); a
  // failure raises its code and ends the request (ReturnToMenu).
  void place_held();
  // The output that place_held() puts in place now or failed to: its name
  // as created, a data set's without the data file's extension.
  const std::string& placing() const { return placing_; }
  // Closes every input and drops every output without raising errors: the
  // end of a request that did not finish (given up, a fatal error, a Break).
  void close_all_quietly();
  // Holds a shared lock of the folder of `spec` while it lives, so that no
  // data set is put in place there meanwhile: the two files of a data set
  // are opened under it. None for a refused name (its open reports it); a
  // lock that fails is fatal.
  [[nodiscard]] std::unique_ptr<FolderLock> lock_for_reading(std::string_view spec);
  bool is_open(int number) const;

  // The reading operations of TextReader on the file open for reading under
  // `number`, and the writing operations on the file open for writing.
  bool at_end(int number) { return reader(number).at_end(); }
  bool at_end_of_data(int number) { return reader(number).at_end_of_data(); }
  void read_text_field(int number, std::string& out) { reader(number).read_text_field(out); }
  std::size_t read_number_forms(int number, std::span<const Precision> precisions, std::span<char> out,
                                std::span<std::uint16_t> starts, std::uint64_t wanted = kAllStarts) {
    return reader(number).read_number_forms(precisions, out, starts, wanted);
  }
  std::size_t read_number_forms(int number, std::span<const Precision> precisions, std::span<char> out,
                                std::span<std::uint16_t> starts, std::uint64_t wanted, std::string_view& text) {
    return reader(number).read_number_forms(precisions, out, starts, wanted, text);
  }
  bool data_held(int number) { return reader(number).data_held(); }
  void use_line_check(int number, LineCheck check) { reader(number).use_line_check(check); }
  void read_line(int number, std::string& out) { reader(number).read_line(out); }
  void read_whole_line(int number, std::string& out) { reader(number).read_whole_line(out); }

  // Writing (no line-fit rule), through TextWriter: the file grows in whole
  // 128-byte blocks and close adds the end-of-file mark. A failed write
  // closes the file.
  void write(int number, std::string_view text);
  // `head`, each of `pieces` and a line end, each straight into the buffer.
  void write_line(int number, std::string_view head, std::span<const std::string_view> pieces);
  void end_line(int number);
  void quoted_list_line(int number, std::initializer_list<std::string_view> texts);

  // The names of the drive's files that match `spec` (wildcards allowed), in
  // the disk's order. kFileNotFound when none matches, kBadFileName for a
  // refused specification (as at delete: kBadFileNumber is the refusal of
  // open and create only); no names then.
  std::vector<FileSpec> matching_names(std::string_view spec);
  // Removes the file; kBadFileName for a refused specification,
  // kFileNotFound when missing, kFileAlreadyOpen when open.
  void delete_file(std::string_view spec);

  // True when both specifications are valid and name the same file: the
  // same name, or names that lead to the same host file.
  bool same_file(std::string_view a, std::string_view b);
  // True when the valid specification `spec` leads to the host file `id`.
  bool names_file(std::string_view spec, const FileId& id);
  // Whether the file `spec` names is there: kOk, kFileNotFound, kDiskNotReady
  // when its drive folder is missing, kBadFileNumber for a refused
  // specification. Raises nothing.
  ErrorCode look_up(std::string_view spec);
  // False when the folder of `drive` ('A' to 'Y') is missing.
  bool drive_ready(char drive);

  // A scratch file in the folder of `drive` (Disk::scratch); errors are the
  // caller's to raise.
  ErrorCode scratch(char drive, std::unique_ptr<HostFile>& file) { return disk_.scratch(drive, file); }

 private:
  enum class Mode { kFree, kRead, kWrite };
  // One file number: its file and the buffer that its reader or its writer
  // (whichever the mode asks for) works through, kept for the life of the
  // files.
  struct Slot {
    explicit Slot(ErrorTrap& trap);
    Mode mode = Mode::kFree;
    FileSpec spec{};
    std::unique_ptr<HostFile> file;   // reading
    std::unique_ptr<NewFile> output;  // writing
    Output kind = Output::kAlone;
    std::string typed;  // the name as created
    std::unique_ptr<char[]> buffer;
    TextReader reader;
    TextWriter writer;
  };

  // The slot of a file open as `mode`; never null: a wrong number or mode
  // stops the program first (misused()). A break noted since the last
  // operation ends the request here, at its next record or line, so that a
  // long pass stops as soon as at a prompt.
  Slot* use(int number, Mode mode) {
    act_on_break_note();
    if (number < 1 || number > kFiles || slots_[number - 1].mode != mode) misused();
    return &slots_[number - 1];
  }
  [[noreturn]] void misused();
  TextReader& reader(int number) { return use(number, Mode::kRead)->reader; }
  Opened refuse(ErrorCode code);  // raises `code` and returns it
  Opened start(int number, std::string_view spec, Mode mode, Output kind);
  void release(Slot& s);
  void put(Slot& s, std::string_view bytes);
  // The end of the file, its flush and the host close; kOk or the first
  // error code.
  ErrorCode finish(Slot& s);
  [[noreturn]] void write_failed(Slot& s, ErrorCode code);
  [[noreturn]] void place_failed(ErrorCode code);
  // Puts a closed output in place, or keeps it until its partner is closed.
  void put_in_place(std::unique_ptr<NewFile> output, Output kind, const FileSpec& spec, std::string typed);
  void place_alone(NewFile& output);
  void place_pair(NewFile& data, NewFile& dictionary);
  bool in_use(const FileSpec& spec) const;

  Disk& disk_;
  ErrorTrap& trap_;
  // The closed file of a data set that waits for its partner.
  std::unique_ptr<NewFile> waiting_;
  Output waiting_kind_ = Output::kAlone;
  FileSpec waiting_spec_{};
  // Outputs held for place_held(): one alone, or a data file and its
  // dictionary.
  struct Held {
    std::unique_ptr<NewFile> first;
    std::unique_ptr<NewFile> dictionary;
    std::string name;
  };
  bool holding_ = false;
  std::vector<Held> held_;
  std::string waiting_typed_;
  std::string placing_;
  Slot slots_[kFiles]{Slot(trap_), Slot(trap_), Slot(trap_)};
};

}  // namespace datautil
