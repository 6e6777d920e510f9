// Cost of the record pass behind the data listing and the subset output, on
// a disk in memory, per record of the input data file.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_data.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"
#include "datautil/subset/subset_requests.h"

namespace {

using namespace datautil;

void put_data_set(FakeDisk& disk, int count) {
  disk.put("DATA.TXT", benchdata::records(count));
  disk.put("DATA.DCT", benchdata::names());
}

template <typename Request>
void run(benchmark::State& state, std::initializer_list<const char*> replies, Request request) {
  FakeDisk disk;
  put_data_set(disk, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchdata::ScriptedShell s(disk, replies);
    DataSetState data;
    SubsetState subset;
    request(s.shell, data, subset);
    benchmark::DoNotOptimize(s.console.out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every record listed with the first six items.
void BM_ListData(benchmark::State& state) { run(state, {"DATA", "N", "N", "", ""}, list_data); }
BENCHMARK(BM_ListData)->Arg(1000)->Arg(10000);

// Every record written with items 12, 1 and 6.
void BM_ProduceSubset(benchmark::State& state) {
  run(state, {"DATA", "OUT", "N", "Y", "12", "1", "6", "END", ""}, produce_subset);
}
BENCHMARK(BM_ProduceSubset)->Arg(1000)->Arg(10000);

}  // namespace
