// The check of a line of own forms, its first half: the kinds of the bytes
// of one window of a line as bit masks, for each vector unit. Used by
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

namespace datautil::own_forms_detail {

// A line is looked at as bit masks, a bit for each byte, in windows of 64
// bytes, 56 bytes apart: bit j of window i for byte 56 * i + j. The first
// 8 bytes of each window after the first are the last 8 of the window
// before it, so that every rule sees, within the window, the bytes before
// the ones it checks. Lines of up to 511 bytes are checked at once.
inline constexpr std::size_t kWindows = 9;
inline constexpr std::size_t kStep = 56;

// The kinds of the 64 bytes of one window. A stop is a byte below a blank
// or above 127: a line end, or a byte no field of own forms holds. With
// the pairs found by table, `pairs` marks each byte that may not follow
// the one before it (the first taken to follow a separator), and `comma`
// may also mark the line end and the bytes after it.
struct WindowKinds {
  std::uint64_t stop, comma, blank, minus, digit, point, zero, pairs;
};

// The kinds sixteen bytes at a time.
[[gnu::always_inline]] inline WindowKinds kinds_sse2(const char* q) {
  __m128i bytes[4];
  for (int j = 0; j < 4; ++j) bytes[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16 * j));
  auto bits = [&](auto test) {
    std::uint64_t word = 0;
    for (int j = 0; j < 4; ++j)
      word |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(test(bytes[j])))} << (16 * j);
    return word;
  };
  auto is = [](char c) { return [c](__m128i x) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); }; };
  return {bits([](__m128i x) { return _mm_cmplt_epi8(x, _mm_set1_epi8(' ')); }),
          bits(is(',')),
          bits(is(' ')),
          bits(is('-')),
          bits([](__m128i x) {
            const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8('0'));
            return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
          }),
          bits(is('.')),
          bits(is('0')),
          0};
}

// The 64 bits of one test of two 32-byte halves.
[[gnu::target("avx2")]] inline std::uint64_t bits_avx2(__m256i low, __m256i high) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}
[[gnu::target("avx2")]] inline std::uint64_t is_avx2(__m256i low, __m256i high, char c) {
  const __m256i wanted = _mm256_set1_epi8(c);
  return bits_avx2(_mm256_cmpeq_epi8(low, wanted), _mm256_cmpeq_epi8(high, wanted));
}
[[gnu::target("avx2")]] inline __m256i digits_avx2(__m256i x) {
  const __m256i offset = _mm256_sub_epi8(x, _mm256_set1_epi8('0'));
  return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(9)), offset);
}

// Thirty-two bytes at a time.
[[gnu::target("avx2"), gnu::always_inline]] inline WindowKinds kinds_avx2(const char* q) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
  const __m256i blank = _mm256_set1_epi8(' ');
  return {bits_avx2(_mm256_cmpgt_epi8(blank, low), _mm256_cmpgt_epi8(blank, high)),
          is_avx2(low, high, ','),
          is_avx2(low, high, ' '),
          is_avx2(low, high, '-'),
          bits_avx2(digits_avx2(low), digits_avx2(high)),
          is_avx2(low, high, '.'),
          is_avx2(low, high, '0'),
          0};
}

// The pairs by table: each byte's kind as one bit, and the kinds that may
// follow it. A separator (a comma or the line end) is followed by a sign
// position, a blank or a minus; a blank by a digit, a point or the
// separator; a minus by a digit other than 0 or a point; a digit by a
// digit, a point or the blank; a point by a digit. Other bytes have no kind.
enum : std::uint8_t { kSeparator = 1, kBlank = 2, kMinus = 4, kZero = 8, kNonzero = 16, kPoint = 32 };

constexpr std::uint8_t kind_of(unsigned c) {
  switch (c) {
    case ',': case '\r': case '\n': return kSeparator;
    case ' ': return kBlank;
    case '-': return kMinus;
    case '0': return kZero;
    case '.': return kPoint;
    default: return c >= '1' && c <= '9' ? kNonzero : 0;
  }
}

constexpr std::uint8_t may_follow(std::uint8_t kind) {
  switch (kind) {
    case kSeparator: return kBlank | kMinus;
    case kBlank: return kSeparator | kZero | kNonzero | kPoint;
    case kMinus: return kNonzero | kPoint;
    case kZero: case kNonzero: return kZero | kNonzero | kPoint | kBlank;
    case kPoint: return kZero | kNonzero;
    default: return 0;
  }
}

// Both tables for the 128 byte values below 128 (above them, every byte is
// a stop); the index that puts each byte's follower set under the byte
// after it, a separator's under the first.
struct PairTables {
  alignas(64) std::array<std::uint8_t, 128> kind, follow;
  alignas(64) std::array<std::uint8_t, 64> before;
};
inline constexpr PairTables kPairTables = [] {
  PairTables t{};
  for (unsigned c = 0; c < 128; ++c) {
    t.kind[c] = kind_of(c);
    t.follow[c] = may_follow(kind_of(c));
  }
  t.before[0] = 64;  // byte 0 of the second table: a separator's followers
  for (std::uint8_t j = 1; j < 64; ++j) t.before[j] = static_cast<std::uint8_t>(j - 1);
  return t;
}();

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i load_512(const void* p) {
  return _mm512_loadu_si512(p);
}
// The bytes of `kind` that have one of `kinds`.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline std::uint64_t has_512(__m512i kind,
                                                                                   std::uint8_t kinds) {
  return _mm512_test_epi8_mask(kind, _mm512_set1_epi8(static_cast<char>(kinds)));
}

// Sixty-four bytes at a time, the kinds by table lookups of sixty-four
// bytes each (AVX-512 with its byte permutes).
[[gnu::target("avx512f,avx512bw,avx512vbmi"), gnu::always_inline]] inline WindowKinds kinds_avx512(const char* q) {
  const __m512i x = load_512(q);
  const __m512i kind =
      _mm512_permutex2var_epi8(load_512(&kPairTables.kind[0]), x, load_512(&kPairTables.kind[64]));
  const __m512i follow =
      _mm512_permutex2var_epi8(load_512(&kPairTables.follow[0]), x, load_512(&kPairTables.follow[64]));
  const __m512i before = _mm512_permutex2var_epi8(follow, load_512(kPairTables.before.data()),
                                                  _mm512_set1_epi8(static_cast<char>(may_follow(kSeparator))));
  return {_mm512_cmplt_epi8_mask(x, _mm512_set1_epi8(' ')),
          has_512(kind, kSeparator),
          has_512(kind, kBlank),
          0,
          has_512(kind, kZero | kNonzero),
          has_512(kind, kPoint),
          has_512(kind, kZero),
          _mm512_testn_epi8_mask(before, kind)};
}

}  // namespace datautil::own_forms_detail

#endif
