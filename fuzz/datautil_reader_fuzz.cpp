// Fuzz target: any bytes as a data file, a dictionary and a spec file, read
// through the text file readers as the requests read them. Every run must
// end by returning, by an orderly end of the program (a fatal error report)
// or by the reader's own refusals; never by a crash or a hang. The data
// file readers of decimals and of number texts must agree.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FakeConsole console;
  FakeDisk disk;
  disk.put("F.TXT", bytes);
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
    // As a data file, read as decimals (file 1) and as text (file 2) side
    // by side: both readers take the same records, and each text is the
    // standard number form of the decimal read.
    Record record;
    RecordText text;
    if (files.open_read(1, "F.TXT") && files.open_read(2, "F.TXT")) {
      while (!at_end_of_records(shell, 1)) {
        check(!at_end_of_records(shell, 2));
        const bool whole = read_record(shell, 1, 3, record);
        check(read_record_text(shell, 2, 3, text) == whole);
        if (!whole) break;
        check(text.code == record.code);
        for (int k = 0; k < 3; ++k) {
          char form[2 * kNumberFormMax + 2];
          std::size_t at = 0;
          form[at++] = ',';
          at += write_number_form(form + at, record.pairs[static_cast<std::size_t>(k)].flag, Precision::kSingle);
          form[at++] = ',';
          at += write_number_form(form + at, record.pairs[static_cast<std::size_t>(k)].value, Precision::kDouble);
          check(text.pairs(k, k + 1) == std::string_view(form, at));
        }
      }
      check(at_end_of_records(shell, 2));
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
