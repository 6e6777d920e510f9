// Cost of writing and reading numbers in the standard number form, the work
// done for every field of every record.
#include <benchmark/benchmark.h>

#include "datautil/shell/number_form.h"

namespace {

void BM_DoubleForm(benchmark::State& state) {
  double v = 1234.56;
  for (auto _ : state) {
    auto t = datautil::double_form(v);
    benchmark::DoNotOptimize(t);
    v += 0.37;
  }
}
BENCHMARK(BM_DoubleForm);

void BM_SingleForm(benchmark::State& state) {
  float v = 1.5f;
  for (auto _ : state) {
    auto t = datautil::single_form(v);
    benchmark::DoNotOptimize(t);
    v += 0.25f;
  }
}
BENCHMARK(BM_SingleForm);

void BM_ParseDouble(benchmark::State& state) {
  for (auto _ : state) {
    auto p = datautil::parse_double("123456.789");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_ParseDouble);

}  // namespace
