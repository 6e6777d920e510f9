// Data sets: a data file (base name + ".TXT") of records keyed by area code
// and a dictionary file (base name + ".DCT") of item names, one per line.
// The shared steps that open, read and write them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "datautil/dataset/input_file.h"
#include "datautil/files/text_reader.h"
#include "datautil/numbers/decimal.h"
#include "datautil/numbers/number_form.h"
#include "datautil/shell/shell.h"

namespace datautil {

constexpr int kMaxItems = 32;

// File numbers of the data sets' own steps (input_file.h names the inputs'):
// an output data file beside an open input, and a dictionary.
constexpr int kOutputDataFile = 2;
constexpr int kDictionaryFile = 3;

struct ItemNameTable {
  std::array<std::string, kMaxItems> names;  // entries 0..count-1 hold items 1..count
  int count = 0;
};

// The text of one pair as a record holds it: "," flag "," value, each in
// the standard number form; at most this long.
constexpr std::size_t kPairTextMax = 2 * kNumberFieldMax;

// The current record: its area code and the text of each of its pairs (up
// to 32), the numbers in their standard number form, as write_record writes
// them. Pair k (0 for item 1) is pairs(k, k + 1); pairs k to m - 1 stand
// together: pairs(k, m). A number is read as a decimal only where it is
// needed: flag(k), value(k).
//
// The text of a line whose fields already are their standard forms stays in
// the read buffer of its file: it holds until the next operation on that
// file (at_end_of_records() with the record keeps it), or keep() copies it.
struct Record {
  std::string code;
  // The pair bounds read_record() must find (wanted_pairs()); the others may
  // hold those of an earlier record. Every one unless a reader says less.
  std::uint64_t wanted = kAllStarts;
  // Field j (the flag of pair j / 2 for even j, else its value) is
  // text[starts[j], starts[j + 1]): a comma and the number.
  std::array<std::uint16_t, 2 * kMaxItems + 1> starts{};
  // Where a line read field by field is written, and a kept text.
  std::array<char, kMaxItems * kPairTextMax> own{};
  // The fields' text: in `own`, or in the read buffer.
  std::string_view text{own.data(), 0};

  // The bounds pairs(first, end) needs, for `wanted`.
  static constexpr std::uint64_t wanted_pairs(int first, int end) {
    return (first > 0 ? std::uint64_t{1} << (2 * first - 1) : 0) | (std::uint64_t{1} << (2 * end - 1));
  }

  // The bounds flag(pair) and value(pair) need.
  static constexpr std::uint64_t wanted_numbers(int pair) {
    return wanted_pairs(pair, pair + 1) | (std::uint64_t{1} << (2 * pair));
  }

  std::string_view pairs(int first, int end) const {
    return {text.data() + start(2 * first), start(2 * end) - start(2 * first)};
  }
  Decimal flag(int pair) const { return form_value(field(2 * pair)); }
  Decimal value(int pair) const { return form_value(field(2 * pair + 1)); }

  // Copies a text that stands in the read buffer into the record's own.
  void keep() {
    if (text.data() == own.data()) return;
    std::memcpy(own.data(), text.data(), text.size());
    text = {own.data(), text.size()};
  }

  Record() = default;
  // `text` may point into `own`: a record is not copied.
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

 private:
  std::size_t start(int field) const { return starts[static_cast<std::size_t>(field)]; }
  // The number of field j, without its comma.
  std::string_view field(int j) const { return {text.data() + start(j) + 1, start(j + 1) - start(j) - 1}; }
};

class OutputFiles;

// Data set state of the program, kept from request to request.
struct DataSetState {
  std::string base_name;         // input data set of the last listing or subset
  ItemNameTable items;           // its dictionary
  std::string output_base_name;  // output data set of the last subset
  std::string dictionary_base_name;  // data set of the last dictionary listing
};

// Prompts "ENTER INPUT FILE NAME : " and opens base name + ".TXT" as
// InputFile::data_set() with its dictionary loaded into state.items, with the
// extension prompt, the missing data file and dictionary dialogues and the
// 32-item limit. Prints the item count line and an empty line. Throws
// ReturnToMenu when the user cancels.
void open_input_data_set(Shell& shell, DataSetState& state);

// The opens of a data set for reading: base name + ".TXT" as `data_file`
// and, when it opened and `with_dictionary`, base name + ".DCT" as
// kDictionaryFile, both under a shared lock of their folder, so that no run
// puts a data set in place there between the two. Each failed open has
// raised its code; the dictionary is kFileNotFound when not tried.
struct OpenedDataSet {
  Opened data;
  Opened dictionary{kFileNotFound};
};
OpenedDataSet open_data_set_files(Shell& shell, std::string_view base_name, InputFile data_file,
                                  bool with_dictionary = true);

// Loads the dictionary that open_data_set_files opened into `table` and
// closes it: kLoaded; kMissing when it did not open; kTooManyItems, with the
// first 32 names loaded, when it holds more than 32 lines.
enum class DictionaryLoad { kLoaded, kMissing, kTooManyItems };
DictionaryLoad load_dictionary_file(Shell& shell, const Opened& dictionary, ItemNameTable& table);

// load_dictionary_file() with its dialogues: a missing dictionary gets the missing dictionary dialogue, one
// of more than 32 lines "MORE THAN 32 ITEMS IN DICTIONARY." and the same
// retry-or-cancel prompt; both return false on a retry (the caller asks for
// the name again) and throw ReturnToMenu on a cancel.
bool load_opened_dictionary(Shell& shell, const Opened& dictionary, ItemNameTable& table);

// Reads the open dictionary `file` into `table` (every line counts, an empty
// one too). Returns false, with the first 32 names loaded, when it holds
// more than 32 lines.
bool load_dictionary(Shell& shell, int file, ItemNameTable& table);

// Writes one dictionary line: the name as the whole line.
void write_dictionary_line(Shell& shell, int file, std::string_view name);

// True when no further record can be read from data `file` (only blanks,
// tabs and line ends left before its end).
bool at_end_of_records(Shell& shell, InputFile file);
// The same right after `record` was read from `file`: the record stays as
// it is (its text is kept first when the answer needs a read).
bool at_end_of_records(Shell& shell, InputFile file, Record& record);

// Reads the next record of `item_count` pairs into `record`. When the file
// ends inside the record, prints "LAST RECORD OF DATA FILE IS INCOMPLETE. IT
// IS IGNORED." and returns false; the caller goes on as if the file ended
// before it.
bool read_record(Shell& shell, InputFile file, int item_count, Record& record);

// Writes one record line: the code, the `pieces` (each the text of one or
// more pairs, as Record holds them) and CR LF. With no pieces, the code
// alone and CR LF.
void write_record(Shell& shell, int file, std::string_view code, std::span<const std::string_view> pieces);

// "OUTPUT FILE MUST DIFFER FROM INPUT FILES.": an output name that would be
// a file the request reads or writes is refused and asked again.
void output_must_differ_notice(Shell& shell);

// The checks of an output base name before its create: a period in it
// (kHasExtension), or a ".TXT" or ".DCT" that is one of the files of
// `input_bases` (kNamesAnInput).
enum class OutputName { kUsable, kHasExtension, kNamesAnInput };
OutputName check_output_name(Shell& shell, std::string_view output_base,
                             std::initializer_list<std::string_view> input_bases);

// Prompts "ENTER OUTPUT FILE NAME : " until a usable output base name is
// given and `output` (a data set) has created its first file under it. A
// name with a period gets the extension prompt, a refused name
// (kBadFileNumber) and a name whose ".TXT" or ".DCT" is that of one of
// `input_bases` ("OUTPUT FILE MUST DIFFER FROM INPUT FILES.") are asked
// again. Returns false after the write-protect notice when the disk refused.
bool create_output_data_set(Shell& shell, OutputFiles& output, std::initializer_list<std::string_view> input_bases);

}  // namespace datautil
