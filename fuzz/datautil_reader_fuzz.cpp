// Fuzz target: any bytes as a data file, a dictionary and a spec file, read
// through the text file readers as the requests read them. Every run must
// end by returning, by an orderly end of the program (a fatal error report)
// or by the reader's own refusals; never by a crash or a hang. A data file
// reads the same whether its lines are copied at once or read field by
// field.
//
// Built and run by `make fuzz` (clang), from the seeds in fuzz/corpus/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/files/control.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"
#include "datautil/numbers/number_form.h"
#include "datautil/shell/wired_shell.h"

using namespace datautil;

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr int kItems = 3;
// The data file as it stands (file 1) and with a NUL byte after every comma
// (file 2).
constexpr InputFile kAsItStands = InputFile::data_set();
constexpr InputFile kSplit = InputFile::second_data_set();

// How reading one record ended: whole, cut short by the end of the data, or
// with a fatal error report.
enum class Read { kWhole, kIncomplete, kFatal };

Read read(Shell& shell, InputFile file, Record& record) {
  try {
    return read_record(shell, file, kItems, record) ? Read::kWhole : Read::kIncomplete;
  } catch (const EndProgram&) {
    return Read::kFatal;
  }
}

// `bytes` with a NUL byte after every comma.
std::string split_after_commas(const std::string& bytes) {
  std::string split;
  for (char c : bytes) {
    split += c;
    if (c == ',') split += '\0';
  }
  return split;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FakeConsole console;
  FakeDisk disk;
  disk.put("F.TXT", bytes);
  disk.put("G.TXT", split_after_commas(bytes));
  WiredShell wired(console, disk);
  Shell& shell = wired.shell;
  TextFiles& files = wired.files;
  try {
    // As a dictionary: every line, then as a data file of three items.
    ItemNameTable names;
    if (files.open_read(1, "F.TXT")) {
      load_dictionary(shell, 1, names);
      files.close(1);
    }
    // As a data file, read as it stands (file 1) and with a NUL byte after
    // every comma (file 2), side by side: the readers ignore NUL bytes, but
    // no line that holds one is copied at once, so file 2 goes field by
    // field. File 1 is read with each check of whole lines in turn. Both
    // take the same records with the same texts, each the standard number
    // form of the decimal it reads as.
    Record first;
    Record second;
    for (LineCheck line_check : kLineChecks) {
      if (!line_check_runs_here(line_check)) continue;
      files.close_all_quietly();
      if (!files.open_read(1, "F.TXT") || !files.open_read(2, "G.TXT")) break;
      files.use_line_check(1, line_check);
      while (!at_end_of_records(shell, kAsItStands)) {
        check(!at_end_of_records(shell, kSplit));
        const Read whole = read(shell, kAsItStands, first);
        check(read(shell, kSplit, second) == whole);
        if (whole != Read::kWhole) break;
        check(first.code == second.code);
        check(first.pairs(0, kItems) == second.pairs(0, kItems));
        for (int k = 0; k < kItems; ++k) {
          const std::string_view pair = first.pairs(k, k + 1);
          check(pair == "," + std::string(number_form(first.flag(k), Precision::kSingle).view()) + "," +
                            std::string(number_form(first.value(k), Precision::kDouble).view()));
        }
      }
      check(at_end_of_records(shell, kAsItStands) == at_end_of_records(shell, kSplit));
    }
    files.close_all_quietly();
    // As a spec file: text fields two at a time, and whole lines.
    std::string field;
    if (files.open_read(2, "F.TXT")) {
      while (!files.at_end(2)) files.read_text_field(2, field);
      files.close(2);
    }
    if (files.open_read(2, "F.TXT")) {
      while (!files.at_end(2)) files.read_whole_line(2, field);
      files.close(2);
    }
  } catch (const EndProgram&) {
    // A fatal error report (an overflowing number): an orderly end.
  }
  files.close_all_quietly();
  return 0;
}
