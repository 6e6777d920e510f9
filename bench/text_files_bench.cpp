// Cost of the text files: reading data records field by field and line by
// line, and writing them, on an in-memory disk so that only the buffering
// and the readers are measured.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"
#include "datautil/files/text_files.h"
#include "datautil/numbers/number_form.h"
#include "datautil/shell/wired_shell.h"

namespace {

using namespace datautil;

// A code and three pairs of flag and value: six numbers after the code, which the precisions,
// forms and starts in BM_ReadRecordFields are sized for.
constexpr const char* kRecord = "01001, 3 , 12345.5 , 0 , 678 , 1 , 99.99 \r\n";
constexpr int kRecords = 20000;

// The members are built in the order declared: wired takes references to console and disk, and
// files refers into wired, so that order must stay. The constructor body then puts the input file
// on the disk before a benchmark opens it.
struct Rig {
  FakeConsole console;
  FakeDisk disk;
  WiredShell wired{console, disk};
  TextFiles& files = wired.files;
  Rig() {
    std::string data;
    for (int i = 0; i < kRecords; ++i) data += kRecord;
    disk.put("IN.TXT", data + '\x1a');
  }
};

void BM_ReadRecordFields(benchmark::State& state) {
  Rig rig;
  std::string code;
  // Single for each flag and double for each value, in the order of the fields in kRecord.
  const Precision precisions[] = {Precision::kSingle, Precision::kDouble, Precision::kSingle,
                                  Precision::kDouble, Precision::kSingle, Precision::kDouble};
  char forms[6 * kNumberFieldMax];
  std::uint16_t starts[7];
  for (auto _ : state) {
    // Each iteration reads the file from its start again, so one open and one close are part of
    // the time shared by the 20000 records.
    rig.files.open_read(1, "IN.TXT");
    while (!rig.files.at_end_of_data(1)) {
      rig.files.read_text_field(1, code);
      benchmark::DoNotOptimize(rig.files.read_number_forms(1, precisions, forms, starts));
    }
    rig.files.close(1);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadRecordFields);

void BM_ReadLines(benchmark::State& state) {
  Rig rig;
  // Declared outside the loop, so one string serves every line read.
  std::string line;
  for (auto _ : state) {
    rig.files.open_read(1, "IN.TXT");
    while (!rig.files.at_end(1)) rig.files.read_whole_line(1, line);
    rig.files.close(1);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadLines);

void BM_WriteRecords(benchmark::State& state) {
  Rig rig;
  // Both number texts are made before the timed loop, so that the conversion is not part of the
  // cost of writing.
  const NumberText flag = number_form(read_decimal("3", Precision::kSingle).value, Precision::kSingle);
  const NumberText value = number_form(read_decimal("12345.5", Precision::kDouble).value, Precision::kDouble);
  for (auto _ : state) {
    rig.files.create(1, "OUT.TXT");
    // One record takes 13 writes, the code and four for each of three pairs, and then the line
    // end.
    for (int i = 0; i < kRecords; ++i) {
      rig.files.write(1, "01001");
      for (int item = 0; item < 3; ++item) {
        rig.files.write(1, ",");
        rig.files.write(1, flag.view());
        rig.files.write(1, ",");
        rig.files.write(1, value.view());
      }
      rig.files.end_line(1);
    }
    rig.files.close(1);
    // The disk notes the size of each write. Emptying the list after each iteration keeps it from
    // growing with the number of iterations.
    rig.disk.write_sizes.clear();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WriteRecords);

}  // namespace
