// The check of a line of own forms: how the field starts of each window are
// put into the table of starts, every one or only the wanted ones. Used by
// own_forms.cpp alone.
#pragma once

#if defined(__SSE2__)

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "datautil/numbers/decimal.h"
#include "datautil/numbers/own_forms.h"
#include "datautil/numbers/own_forms_rules.h"

namespace datautil::own_forms_detail {

// Puts the starts after the `n` separators of a window (the start of
// field k + 1 at found[k + 1]): every one, four at a time, or with `wanted`
// other than every start only the wanted ones, each where its separator
// is (`select` finds the r-th set bit of a word).
template <typename Select>
struct PutFoundStarts {
  std::uint64_t wanted;
  Select select;

  [[gnu::always_inline]] void operator()(std::uint16_t* found, std::size_t fields, std::size_t n,
                                         std::uint64_t separators, std::uint16_t base) const {
    std::uint64_t w = separators;
    if (wanted == kAllStarts) {
      for (std::uint16_t* out = found + 1 + fields; out < found + 1 + fields + n; out += 4) {
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
          // The top bit keeps a separator's count and spares a test for none.
          out[j] = static_cast<std::uint16_t>(base + std::countr_zero(w | std::uint64_t{1} << 63));
          w &= w - 1;
        }
      }
      return;
    }
    std::uint64_t take = fields < 64 ? wanted >> fields : 0;
    if (n < 64) take &= (std::uint64_t{1} << n) - 1;
    for (; take != 0; take &= take - 1) {
      const auto r = static_cast<unsigned>(std::countr_zero(take));
      found[fields + r + 1] = static_cast<std::uint16_t>(base + select(w, r));
    }
  }
};

// The starts of a line in a table of its own, then its measure and the
// copy of the starts: starts[k] for each field k and starts[count].
template <bool kPairsByTable, typename Kinds, typename PutStarts>
[[gnu::always_inline]] inline std::size_t measured_forms(const char* line, const char* end,
                                                         std::span<const Precision> precisions,
                                                         std::uint16_t* starts, Kinds kinds_of,
                                                         PutStarts put_starts) {
  const std::size_t count = precisions.size();
  bool measure = false;
  std::uint16_t found[64 * kWindows + 40];
  const std::size_t size = own_forms_in<kPairsByTable>(line, end, count, found, measure, kinds_of, put_starts);
  if (size == 0 || (measure && !digits_within(line, precisions, found))) return 0;
  std::memcpy(starts, found, (count + 1) * sizeof found[0]);
  return size;
}

// own_forms_in() with the wanted starts written to `starts`, and with all
// of them when a field needs its digits counted.
template <bool kPairsByTable, typename Kinds, typename Select>
[[gnu::always_inline]] inline std::size_t own_forms_of(const char* line, const char* end,
                                                       std::span<const Precision> precisions,
                                                       std::uint16_t* starts, std::uint64_t wanted, Kinds kinds_of,
                                                       Select select) {
  if (wanted != kAllStarts) {
    bool measure = false;
    const std::size_t size = own_forms_in<kPairsByTable>(line, end, precisions.size(), starts, measure, kinds_of,
                                                         PutFoundStarts<Select>{wanted, select});
    if (size == 0 || !measure) return size;
  }
  return measured_forms<kPairsByTable>(line, end, precisions, starts, kinds_of,
                                       PutFoundStarts<Select>{kAllStarts, select});
}

// Every start of a window at once: the places of its separators packed
// into bytes (AVX-512's compress), widened and stored 32 at a time.
[[gnu::target("avx512f,avx512bw,avx512vbmi2"), gnu::always_inline]] inline void put_starts_avx512(
    std::uint16_t* found, std::size_t fields, std::size_t, std::uint64_t separators, std::uint16_t base) {
  alignas(64) static constexpr std::array<std::uint8_t, 64> kPlaces = [] {
    std::array<std::uint8_t, 64> places{};
    for (std::uint8_t j = 0; j < 64; ++j) places[j] = j;
    return places;
  }();
  const __m512i places = _mm512_maskz_compress_epi8(separators, _mm512_load_si512(kPlaces.data()));
  const __m512i wide = _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xF, places, 0));
  _mm512_storeu_si512(found + 1 + fields, _mm512_add_epi16(wide, _mm512_set1_epi16(static_cast<short>(base))));
}

// The position of the r-th set bit of `w`, one bit cleared at a time.
inline unsigned select_bit(std::uint64_t w, unsigned r) {
  for (; r > 0; --r) w &= w - 1;
  return static_cast<unsigned>(std::countr_zero(w));
}

// The same by the bit deposit, which puts the r-th set bit of `w` alone.
[[gnu::target("bmi,bmi2"), gnu::always_inline]] inline unsigned deposit_bit(std::uint64_t w, unsigned r) {
  return static_cast<unsigned>(std::countr_zero(_pdep_u64(std::uint64_t{1} << r, w)));
}

}  // namespace datautil::own_forms_detail

#endif
