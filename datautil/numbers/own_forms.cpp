#include "datautil/numbers/own_forms.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace datautil {

#if defined(__SSE2__)

namespace {

// A line is looked at as bit masks, a bit for each byte, in windows of 64
// bytes, 56 bytes apart: bit j of window i for byte 56 * i + j. The first
// 8 bytes of each window after the first are the last 8 of the window
// before it, so that every rule sees, within the window, the bytes before
// the ones it checks. Lines of up to 511 bytes are checked at once.
constexpr std::size_t kWindows = 9;
constexpr std::size_t kStep = 56;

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
constexpr PairTables kPairTables = [] {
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

// The fields of a line, checked a window at a time in one pass: the
// line's length when each is its own form at its precision, 0 otherwise.
// Of the window before, only the carry of the sum below is taken on.
//
// The starts go to `found` as `put_starts` puts them, for each window the
// starts after its separators (`found` has room for what it writes). `measure` is set when a field holds 8 digits and points or more:
// its digits must then be counted against its precision, which the caller
// does with every start.
template <bool kPairsByTable, typename Kinds, typename PutStarts>
[[gnu::always_inline]] inline std::size_t own_forms_in(const char* line, const char* end, std::size_t count,
                                                       std::uint16_t* found, bool& measure, Kinds kinds_of,
                                                       PutStarts put_starts) {
  std::uint64_t wrong = 0, long_run = 0;
  std::size_t fields = 0;
  std::uint64_t line_start = 1;             // the first window: a separator just before the line
  std::uint64_t fresh = ~std::uint64_t{0};  // the bits the window checks: from the 9th on after the first
  unsigned char carry = 0;
  for (std::size_t i = 0; i < kWindows; ++i) {
    const char* const q = line + kStep * i;
    // The window and the byte after it (which a CR LF needs) lie in the text.
    if (end - q < 65) return 0;
    const WindowKinds k = kinds_of(q);
    std::uint64_t keep = ~std::uint64_t{0}, line_end = 0;
    std::size_t size = 0;
    if (k.stop != 0) {
      const int first = std::countr_zero(k.stop);
      size = kStep * i + static_cast<std::size_t>(first);
      if (line[size] != '\r' && line[size] != '\n') return 0;
      line_end = std::uint64_t{1} << first;
      keep = line_end - 1;
    }
    const std::uint64_t blank = k.blank & keep, digit = k.digit & keep, point = k.point & keep,
                        zero = k.zero & keep, content = digit | point;
    const std::uint64_t separator = (k.comma & keep) | line_end;
    const std::uint64_t after_blank = blank << 1;
    std::uint64_t bad = 0;
    if constexpr (kPairsByTable) {
      bad = k.pairs;
    } else {
      // Each byte against the one before it.
      const std::uint64_t minus = k.minus & keep;
      const std::uint64_t start = (separator << 1) | line_start;
      bad |= keep & ~(blank | minus | content | separator);        // other bytes
      bad |= start & (keep | line_end) & ~(blank | minus);         // after a separator: a sign position
      bad |= after_blank & ~(separator | content);                 // after a blank: a number or the separator
      bad |= (minus << 1) & ~(content & ~zero);                    // after a minus: a digit but 0, or a point
      bad |= (digit << 1) & ~(content | blank);                    // after a digit: a digit, a point, the blank
      bad |= (point << 1) & ~digit;                                // after a point: a digit
    }
    // A field is its sign position after a separator, a number and one
    // blank before the next separator.
    const std::uint64_t first = (separator << 2) | (line_start << 1);  // a field's first byte after its sign
    bad |= after_blank & ~(separator ^ first);                  // a blank inside, or no number
    bad |= (blank << 2) & (zero << 1) & ~blank;                 // a leading zero
    wrong |= bad & (keep | line_end) & fresh;
    // After a point, its digits run to the byte where the sum lands: the
    // field's blank, or a second point. A run that the window before ended
    // in goes on at the first bit this window checks.
    unsigned long long total = 0;
    carry = _addcarry_u64(0, digit & fresh, ((point << 1) & fresh) | (std::uint64_t{carry} << 8), &total);
    const std::uint64_t landing = total & ~digit;
    wrong |= landing & (point | (zero << 1));  // a second point, a zero last after it
    // Runs of 8 digits and points.
    const std::uint64_t run2 = content & (content << 1);
    const std::uint64_t run4 = run2 & (run2 << 2);
    long_run |= run4 & (run4 << 4) & fresh;
    const std::uint64_t separators = separator & fresh;
    const auto n = static_cast<std::size_t>(std::popcount(separators));
    if (fields + n > count) return 0;
    put_starts(found, fields, n, separators, static_cast<std::uint16_t>(kStep * i + 1));
    fields += n;
    if (line_end != 0) {
      if (wrong != 0 || fields != count) return 0;
      measure = long_run != 0;
      found[0] = 0;
      return size;
    }
    line_start = 0;
    fresh = ~std::uint64_t{0xFF};
  }
  return 0;
}

// True when each field of 8 digits and points or more (found holds every
// start) has at most its precision's digits: its length less the sign
// position, the blank and the separator, or one more with a point.
bool digits_within(const char* line, std::span<const Precision> precisions, const std::uint16_t* found) {
  for (std::size_t k = 0; k < precisions.size(); ++k) {
    const std::size_t length = found[k + 1] - found[k];
    if (length <= 10) continue;
    const auto room = static_cast<int>(length) - 3 - digit_count(precisions[k]);
    if (room > 1 || (room == 1 && std::memchr(line + found[k], '.', length) == nullptr)) return false;
  }
  return true;
}

// The starts of the fields are stored one by one: GCC would otherwise gather
// them in vector registers first, at more than twice the instructions.
#if defined(__GNUC__) && !defined(__clang__)
#define DATAUTIL_SCALAR_STORES [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define DATAUTIL_SCALAR_STORES
#endif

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
