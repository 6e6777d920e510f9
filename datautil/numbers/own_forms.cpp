// The check of a line of own forms for each vector unit, and the choice of
// the widest one this processor runs.
#include "datautil/numbers/own_forms.h"

#include <cassert>

#include "datautil/numbers/own_forms_kinds.h"
#include "datautil/numbers/own_forms_rules.h"
#include "datautil/numbers/own_forms_starts.h"

namespace datautil {

#if defined(__SSE2__)

namespace {

using namespace own_forms_detail;

// The starts of the fields are stored one by one: GCC would otherwise gather
// them in vector registers first, at more than twice the instructions.
#if defined(__GNUC__) && !defined(__clang__)
#define DATAUTIL_SCALAR_STORES [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define DATAUTIL_SCALAR_STORES
#endif

DATAUTIL_SCALAR_STORES std::size_t check_sse2(const char* line, const char* end,
                                              std::span<const Precision> precisions, std::uint16_t* starts,
                                              std::uint64_t wanted) {
  return own_forms_of<false>(line, end, precisions, starts, wanted, kinds_sse2, select_bit);
}

[[gnu::target("avx2,popcnt,bmi,bmi2")]] DATAUTIL_SCALAR_STORES std::size_t check_avx2(
    const char* line, const char* end, std::span<const Precision> precisions, std::uint16_t* starts,
    std::uint64_t wanted) {
  return own_forms_of<false>(line, end, precisions, starts, wanted, kinds_avx2, deposit_bit);
}

// Every start is found at once, whichever are wanted.
[[gnu::target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,avx2,popcnt,bmi,bmi2")]] DATAUTIL_SCALAR_STORES std::size_t
check_avx512(const char* line, const char* end, std::span<const Precision> precisions, std::uint16_t* starts,
             std::uint64_t) {
  return measured_forms<true>(line, end, precisions, starts, kinds_avx512, put_starts_avx512);
}

// The wide checks take the bit instructions that come with their vector unit.
bool avx2_here() {
  static const bool present = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                              __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  return present;
}
bool avx512_here() {
  static const bool present = avx2_here() && __builtin_cpu_supports("avx512f") &&
                              __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
                              __builtin_cpu_supports("avx512vbmi2");
  return present;
}

}  // namespace

bool line_check_runs_here(LineCheck check) {
  switch (check) {
    case LineCheck::kAvx512: return avx512_here();
    case LineCheck::kAvx2: return avx2_here();
    case LineCheck::kSse2:
    case LineCheck::kFieldByField: break;
  }
  return true;
}

LineCheck widest_line_check() {
  return avx512_here() ? LineCheck::kAvx512 : avx2_here() ? LineCheck::kAvx2 : LineCheck::kSse2;
}

std::size_t line_of_own_forms(std::span<const char> text, std::span<const Precision> precisions,
                              std::span<std::uint16_t> starts, LineCheck check, std::uint64_t wanted) {
  if (precisions.empty()) return 0;
  assert(starts.size() > precisions.size() && "no room for the field starts");
  const char* const line = text.data();
  const char* const end = line + text.size();
  switch (check) {
    case LineCheck::kAvx512:
      if (avx512_here()) return check_avx512(line, end, precisions, starts.data(), wanted);
      [[fallthrough]];
    case LineCheck::kAvx2:
      if (avx2_here()) return check_avx2(line, end, precisions, starts.data(), wanted);
      [[fallthrough]];
    case LineCheck::kSse2: return check_sse2(line, end, precisions, starts.data(), wanted);
    case LineCheck::kFieldByField: break;
  }
  return 0;
}

#else

// Without a known vector unit the fields are read one by one.
bool line_check_runs_here(LineCheck check) { return check == LineCheck::kFieldByField; }
LineCheck widest_line_check() { return LineCheck::kFieldByField; }
std::size_t line_of_own_forms(std::span<const char>, std::span<const Precision>, std::span<std::uint16_t>,
                              LineCheck, std::uint64_t) {
  return 0;
}

#endif

}  // namespace datautil
