#include "datautil/numbers/own_forms.h"

#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace datautil {

#if defined(__SSE2__)

namespace {

// A line is looked at as bit masks, a bit for each byte: bit i of word i / 64.
// Lines of up to 511 bytes are checked at once.
constexpr std::size_t kMaxWords = 8;

// The bytes of each kind of a line, up to its line end; its length and the
// words that hold it (the line end included). One word more, of zeros,
// follows the last.
struct LineMasks {
  std::uint64_t comma[kMaxWords + 1], blank[kMaxWords + 1], minus[kMaxWords + 1], digit[kMaxWords + 1],
      point[kMaxWords + 1], zero[kMaxWords + 1];
  std::size_t size = 0;
  std::size_t words = 0;
};

// The kinds of the 64 bytes of one word.
struct WordKinds {
  std::uint64_t ends, comma, blank, minus, digit, point, zero;
};

// Puts word i of the masks; true when the line ends in it, whose later
// bytes it leaves out, and then the word of zeros after it.
[[gnu::always_inline]] inline bool put_word(LineMasks& m, std::size_t i, const WordKinds& k) {
  std::uint64_t keep = ~std::uint64_t{0};
  const bool ended = k.ends != 0;
  if (ended) {
    const int first = std::countr_zero(k.ends);
    m.size = 64 * i + static_cast<std::size_t>(first);
    m.words = i + 1;
    keep = (std::uint64_t{1} << first) - 1;
    m.comma[i + 1] = m.blank[i + 1] = m.minus[i + 1] = m.digit[i + 1] = m.point[i + 1] = m.zero[i + 1] = 0;
  }
  m.comma[i] = k.comma & keep;
  m.blank[i] = k.blank & keep;
  m.minus[i] = k.minus & keep;
  m.digit[i] = k.digit & keep;
  m.point[i] = k.point & keep;
  m.zero[i] = k.zero & keep;
  return ended;
}

// True when the masks hold a whole line: gathered a word of 64 bytes at a
// time up to the one that holds the line end, while the word and the byte
// after it (which a CR LF needs) lie before `end`. Sixteen bytes at a time.
bool gather_sse2(const char* line, const char* end, LineMasks& m) {
  for (std::size_t i = 0; i < kMaxWords; ++i) {
    const char* q = line + 64 * i;
    if (end - q < 65) return false;
    __m128i bytes[4];
    for (int j = 0; j < 4; ++j) bytes[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16 * j));
    auto bits = [&](auto test) {
      std::uint64_t word = 0;
      for (int j = 0; j < 4; ++j)
        word |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(test(bytes[j])))} << (16 * j);
      return word;
    };
    auto is = [](char c) { return [c](__m128i x) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); }; };
    const WordKinds kinds{
        bits([](__m128i x) {
          return _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
        }),
        bits(is(',')), bits(is(' ')), bits(is('-')),
        bits([](__m128i x) {
          const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8('0'));
          return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
        }),
        bits(is('.')), bits(is('0'))};
    if (put_word(m, i, kinds)) return true;
  }
  return false;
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

// The same, thirty-two bytes at a time.
[[gnu::target("avx2")]] inline bool gather_avx2(const char* line, const char* end, LineMasks& m) {
  for (std::size_t i = 0; i < kMaxWords; ++i) {
    const char* q = line + 64 * i;
    if (end - q < 65) return false;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
    const WordKinds kinds{is_avx2(low, high, '\r') | is_avx2(low, high, '\n'),
                          is_avx2(low, high, ','),
                          is_avx2(low, high, ' '),
                          is_avx2(low, high, '-'),
                          bits_avx2(digits_avx2(low), digits_avx2(high)),
                          is_avx2(low, high, '.'),
                          is_avx2(low, high, '0')};
    if (put_word(m, i, kinds)) return true;
  }
  return false;
}

// The bits of word i for the bytes of a line of `size` bytes.
[[gnu::always_inline]] inline std::uint64_t bytes_within(std::size_t size, std::size_t i) {
  if (size >= 64 * (i + 1)) return ~std::uint64_t{0};
  return size <= 64 * i ? 0 : (std::uint64_t{1} << (size - 64 * i)) - 1;
}

// True when a byte in [from, to) is a point.
bool any_point(const LineMasks& m, std::size_t from, std::size_t to) {
  for (std::size_t at = from; at < to; ++at)
    if ((m.point[at / 64] >> (at % 64)) & 1) return true;
  return false;
}

// The fields of a line from its masks, all side by side, a word at a time;
// the line's length when each is its own form at its precision, 0
// otherwise. What a word needs of the word before it is carried on; of the
// word after it, only its separators.
// With `wanted` not every start, only the wanted ones are written, each
// where its separator is found (`select` finds the r-th set bit of a word);
// a line with a field of 10 bytes or more then returns kMeasureAll, so that
// the caller checks it again with every start.
constexpr std::size_t kMeasureAll = ~std::size_t{0};

template <typename Select>
[[gnu::always_inline]] inline std::size_t own_forms_in(const LineMasks& m, std::span<const Precision> precisions,
                                                       std::uint16_t* starts, std::uint64_t wanted, Select select) {
  const bool every = wanted == kAllStarts;
  std::uint64_t long_field = 0;  // bit i: bytes i to i + 9 hold no separator
  const std::size_t size = m.size;
  const std::size_t count = precisions.size();
  // Field k runs from found[k] (after a separator; the first at the line
  // start) to the next separator. The separators of a word are taken four
  // at a time, so that their count decides a branch, not each one.
  std::uint16_t found[64 * kMaxWords + 16];
  found[0] = 0;
  std::size_t fields = 0;
  std::uint64_t wrong = 0;
  std::uint64_t separator = m.comma[0] | (m.words == 1 ? std::uint64_t{1} << size : 0);
  std::uint64_t separator_before = 0, start_before = 0, signed_before = 0, point_before = 0, zero_before = 0;
  std::uint64_t carry = 0;
  std::uint64_t within = bytes_within(size, 0);
  for (std::size_t i = 0; i < m.words; ++i) {
    const std::uint64_t comma = m.comma[i], blank = m.blank[i], minus = m.minus[i], digit = m.digit[i],
                        point = m.point[i], zero = m.zero[i];
    const std::uint64_t separator_after = m.comma[i + 1] | (i + 2 == m.words ? std::uint64_t{1} << (size % 64) : 0);
    const std::uint64_t within_after = bytes_within(size, i + 1);
    // Fields start after a separator and end in a blank before the next.
    const std::uint64_t start = (separator << 1) | (separator_before >> 63) | (i == 0 ? 1 : 0);
    const std::uint64_t finish = (separator >> 1) | (separator_after << 63);
    const std::uint64_t first = (start << 1) | (start_before >> 63);    // the first digit or point
    const std::uint64_t last = (separator >> 2) | (separator_after << 62);  // the last
    // After a point, its digits run to the byte where the carry lands: the
    // field's blank, or a second point.
    const std::uint64_t after_point = (point << 1) | (point_before >> 63);
    const std::uint64_t sum = digit + after_point;
    const std::uint64_t total = sum + carry;
    carry = (sum < digit) | (total < sum);
    const std::uint64_t landing = total & ~digit;
    const std::uint64_t signed_start = start & minus;
    const std::uint64_t minus_first = (signed_start << 1) | (signed_before >> 63);
    const std::uint64_t zero_before_byte = (zero << 1) | (zero_before >> 63);
    const std::uint64_t known = blank | minus | digit | point | comma;
    const std::uint64_t in_line = start & (within | (separator & ~comma));
    wrong |= within & ~known;                    // other bytes
    wrong |= in_line & ~(blank | minus);         // a field's sign position
    wrong |= finish & ~blank;                    // its last byte
    wrong |= blank & ~(start | finish);          // blanks inside
    wrong |= minus & ~start;                     // a sign inside
    wrong |= start & finish;                     // a field of one byte
    wrong |= first & finish;                     // no digits
    wrong |= first & zero & ~last;               // a leading zero
    wrong |= minus_first & zero & last;          // "-0"
    wrong |= point & last;                       // a point last
    wrong |= landing & point;                    // a second point
    wrong |= landing & zero_before_byte;         // a zero last after the point
    const auto n = static_cast<std::size_t>(std::popcount(separator));
    if (fields + n > count) return 0;
    std::uint64_t w = separator;
    const auto base = static_cast<std::uint16_t>(64 * i + 1);
    if (every) {
      for (std::uint16_t* out = found + 1 + fields; out < found + 1 + fields + n; out += 4) {
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
          // The top bit keeps a separator's count and spares a test for none.
          out[j] = static_cast<std::uint16_t>(base + std::countr_zero(w | std::uint64_t{1} << 63));
          w &= w - 1;
        }
      }
    } else {
      // Runs of 10 bytes without a separator, this word's and the next's
      // bytes side by side.
      using Pair = unsigned __int128;
      const Pair free = (Pair{within_after & ~separator_after} << 64) | (within & ~separator);
      Pair run = free & (free >> 1);
      run &= run >> 2;
      run &= run >> 4;
      run &= run >> 2;
      long_field |= static_cast<std::uint64_t>(run);
      std::uint64_t take = fields < 64 ? wanted >> fields : 0;
      if (n < 64) take &= (std::uint64_t{1} << n) - 1;
      for (; take != 0; take &= take - 1) {
        const auto r = static_cast<unsigned>(std::countr_zero(take));
        starts[fields + r + 1] = static_cast<std::uint16_t>(base + select(w, r));
      }
    }
    fields += n;
    within = within_after;
    separator_before = separator;
    separator = separator_after;
    start_before = start;
    signed_before = signed_start;
    point_before = point;
    zero_before = zero;
  }
  if (wrong != 0 || fields != count) return 0;
  if (!every) {
    if (long_field != 0) return kMeasureAll;
    starts[0] = 0;
    return size;
  }
  // Fields of 10 bytes or more are rare: where there is none, every field
  // has at most 7 digits, and none need be measured. The lengths are looked
  // at eight at a time, those after the last as none.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(found + count + 1), _mm_set1_epi16(static_cast<short>(found[count])));
  __m128i longer = _mm_setzero_si128();
  for (std::size_t k = 0; k < count; k += 8) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(found + k));
    const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(found + k + 1));
    longer = _mm_or_si128(longer, _mm_cmpgt_epi16(_mm_sub_epi16(to, from), _mm_set1_epi16(10)));
  }
  if (_mm_movemask_epi8(longer) != 0) {
    // A field's digits and any point (its length less the sign position
    // and the blank) lie within its precision, or one beyond it with a
    // point.
    for (std::size_t k = 0; k < count; ++k) {
      const int room = found[k + 1] - found[k] - 3 - digit_count(precisions[k]);
      if (room > 1 || (room == 1 && !any_point(m, found[k], found[k + 1]))) return 0;
    }
  }
  std::memcpy(starts, found, (count + 1) * sizeof found[0]);
  return size;
}

// The starts of the fields are stored one by one: GCC would otherwise gather
// them in vector registers first, at more than twice the instructions.
#if defined(__GNUC__) && !defined(__clang__)
#define DATAUTIL_SCALAR_STORES [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define DATAUTIL_SCALAR_STORES
#endif

// 0 for a line not of own forms, or not whole before `end`.
// own_forms_in() with the wanted starts, and with all of them when a field
// needs measuring.
template <typename Select>
[[gnu::always_inline]] inline std::size_t own_forms_of(const LineMasks& m, std::span<const Precision> precisions,
                                                       std::uint16_t* starts, std::uint64_t wanted, Select select) {
  const std::size_t size = own_forms_in(m, precisions, starts, wanted, select);
  return size == kMeasureAll ? own_forms_in(m, precisions, starts, kAllStarts, select) : size;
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
  LineMasks m;
  return gather_sse2(line, end, m) ? own_forms_of(m, precisions, starts, wanted, select_bit) : 0;
}

[[gnu::target("avx2,popcnt,bmi,bmi2")]] DATAUTIL_SCALAR_STORES std::size_t check_avx2(const char* line, const char* end,
                                                                std::span<const Precision> precisions,
                                                                std::uint16_t* starts, std::uint64_t wanted) {
  LineMasks m;
  return gather_avx2(line, end, m) ? own_forms_of(m, precisions, starts, wanted, deposit_bit) : 0;
}

// The wide check takes the bit instructions that come with the vector unit.
bool avx2_here() {
  static const bool present = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                              __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  return present;
}

}  // namespace

bool line_check_runs_here(LineCheck check) { return check != LineCheck::kAvx2 || avx2_here(); }

LineCheck widest_line_check() { return avx2_here() ? LineCheck::kAvx2 : LineCheck::kSse2; }

std::size_t line_of_own_forms(std::span<const char> text, std::span<const Precision> precisions,
                              std::span<std::uint16_t> starts, LineCheck check, std::uint64_t wanted) {
  if (precisions.empty()) return 0;
  assert(starts.size() > precisions.size() && "no room for the field starts");
  const char* const line = text.data();
  const char* const end = line + text.size();
  switch (check) {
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
