// Cost of writing and reading numbers in the standard number form, the work
// done for every field of every record.
#include <benchmark/benchmark.h>

#include "datautil/numbers/number_form.h"

namespace {

using datautil::Precision;

void BM_DoubleForm(benchmark::State& state) {
  const auto v = datautil::read_decimal("1234.56", Precision::kDouble).value;
  for (auto _ : state) {
    auto t = datautil::number_form(v, Precision::kDouble);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_DoubleForm);

void BM_SingleForm(benchmark::State& state) {
  const auto v = datautil::read_decimal("1.5", Precision::kSingle).value;
  for (auto _ : state) {
    auto t = datautil::number_form(v, Precision::kSingle);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_SingleForm);

void BM_ReadDecimal(benchmark::State& state) {
  for (auto _ : state) {
    auto p = datautil::read_decimal("123456.789", Precision::kDouble);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_ReadDecimal);

}  // namespace
