// Cost of reading and of writing one data record of 32 item pairs, through
// the data set layer, on a disk in memory.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "bench/bench_data.h"
#include "datautil/dataset/data_set.h"
#include "datautil/files/fake_disk.h"

namespace {

using namespace datautil;

constexpr int kRecords = 10000;

// One record line of 32 pairs, with flags and values of the usual shapes.
std::string record_line(int k) {
  std::string text = std::to_string(10000 + k);
  for (int item = 0; item < kMaxItems; ++item) {
    text += item % 4 == 0 ? ", 1 , " : ", 0 , ";
    text += std::to_string(k * 37 + item * 1013) + "." + std::to_string(item % 100) + " ";
  }
  return text + "\r\n";
}

std::string data_file() {
  std::string text;
  for (int k = 0; k < kRecords; ++k) text += record_line(k);
  return testsupport::as_blocks(text);
}

void BM_ReadRecord32(benchmark::State& state) {
  FakeDisk disk;
  disk.put("DATA.TXT", data_file());
  benchdata::ScriptedShell s(disk, {});
  Record record;
  for (auto _ : state) {
    InputFile::data_set().open(s.files, "DATA.TXT");
    for (int k = 0; k < kRecords; ++k) read_record(s.shell, InputFile::data_set(), kMaxItems, record);
    InputFile::data_set().close(s.files);
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadRecord32);

void BM_WriteRecord32(benchmark::State& state) {
  FakeDisk disk;
  disk.put("DATA.TXT", testsupport::as_blocks(record_line(12345)));
  benchdata::ScriptedShell s(disk, {});
  Record record;
  InputFile::data_set().open(s.files, "DATA.TXT");
  read_record(s.shell, InputFile::data_set(), kMaxItems, record);
  InputFile::data_set().close(s.files);
  // One piece a pair, as a subset of every item writes them.
  std::array<std::string_view, kMaxItems> pairs;
  for (int k = 0; k < kMaxItems; ++k) pairs[static_cast<std::size_t>(k)] = record.pairs(k, k + 1);
  for (auto _ : state) {
    s.files.create(2, "OUT.TXT");
    for (int k = 0; k < kRecords; ++k) write_record(s.shell, 2, record.code, pairs);
    s.files.close(2);
    disk.write_sizes.clear();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WriteRecord32);

}  // namespace
