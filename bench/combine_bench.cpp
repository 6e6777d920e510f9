// Cost of the two record passes that read two files in step: the vertical
// combine (field by field) and the area names merge (line by line), on a
// disk in memory, per record.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_data.h"
#include "datautil/combine/area_names_merge.h"
#include "datautil/combine/vertical_combine.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"

namespace {

using namespace datautil;

template <typename Request>
void run(benchmark::State& state, FakeDisk& disk, std::initializer_list<const char*> replies, Request request) {
  for (auto _ : state) {
    benchdata::ScriptedShell s(disk, replies);
    request(s.shell);
    benchmark::DoNotOptimize(s.console.out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_VerticalCombine(benchmark::State& state) {
  FakeDisk disk;
  disk.put("ONE.TXT", benchdata::records(static_cast<int>(state.range(0))));
  disk.put("ONE.DCT", benchdata::names());
  run(state, disk, {"ONE", "ONE", "OUT", "1", ""}, vertical_combine);
}
BENCHMARK(BM_VerticalCombine)->Arg(1000)->Arg(10000);

void BM_AreaNamesMerge(benchmark::State& state) {
  FakeDisk disk;
  const int count = static_cast<int>(state.range(0));
  std::string reference;
  for (int k = 0; k < 2 * count; ++k) reference += std::to_string(10000 + k / 2) + ",AREA NAME AND CODES\r\n";
  disk.put("DATA.TXT", benchdata::records(count));
  disk.put("GEO.TXT", testsupport::as_blocks(reference));
  run(state, disk, {"DATA", "NAMED", "", "GEO", ""}, area_names_merge);
}
BENCHMARK(BM_AreaNamesMerge)->Arg(1000)->Arg(10000);

}  // namespace
