#include "datautil/numbers/own_forms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace datautil {

#if defined(__SSE2__)

namespace {

// A bit for each byte of a line of at most 64 x W bytes: bit i of word i / 64.
template <std::size_t W>
using Bits = std::array<std::uint64_t, W>;

// Each byte's bit moved to the next byte (shl) or the one before (shr).
template <std::size_t W>
Bits<W> shl1(const Bits<W>& x) {
  Bits<W> r;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < W; ++i) {
    r[i] = (x[i] << 1) | carry;
    carry = x[i] >> 63;
  }
  return r;
}
template <std::size_t W>
Bits<W> shr1(const Bits<W>& x) {
  Bits<W> r;
  std::uint64_t carry = 0;
  for (std::size_t i = W; i-- > 0;) {
    r[i] = (x[i] >> 1) | carry;
    carry = x[i] << 63;
  }
  return r;
}

template <std::size_t W>
bool bit(const Bits<W>& x, std::size_t i) {
  return (x[i / 64] >> (i % 64)) & 1;
}

// What line_of_own_forms() returns for a line that does not end within 64 x W bytes.
constexpr std::size_t kLonger = ~std::size_t{0};

template <std::size_t W>
std::size_t own_forms_within(const char* line, const char* end, std::span<const Precision> precisions,
                             std::uint16_t* starts) {
  using Bits = Bits<W>;
  constexpr int kWords = static_cast<int>(W);
  const std::size_t count = precisions.size();
  // The bytes of each kind, sixteen at a time, up to the chunk that holds
  // the line end (and the byte after it, which a CR LF needs).
  Bits comma{}, blank{}, minus{}, digit{}, point{}, zero{};
  std::size_t size = 0;
  bool ended = false;
  for (int chunk = 0; chunk < 4 * kWords && !ended; ++chunk) {
    const char* q = line + 16 * chunk;
    if (end - q < 17) return 0;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    auto mask = [&](char c) {
      return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
    };
    const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const auto digits = static_cast<std::uint64_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset)));
    std::uint64_t ends = mask('\r') | mask('\n');
    std::uint64_t keep = 0xFFFF;
    if (ends != 0) {
      const int at = std::countr_zero(ends);
      size = static_cast<std::size_t>(16 * chunk + at);
      keep = (std::uint64_t{1} << at) - 1;
      ended = true;
    }
    const int word = chunk / 4;
    const int shift = 16 * (chunk % 4);
    comma[word] |= (mask(',') & keep) << shift;
    blank[word] |= (mask(' ') & keep) << shift;
    minus[word] |= (mask('-') & keep) << shift;
    point[word] |= (mask('.') & keep) << shift;
    zero[word] |= (mask('0') & keep) << shift;
    digit[word] |= (digits & keep) << shift;
  }
  if (!ended) return kLonger;
  // Fields start after a comma (the first at the line start) and end in a
  // blank before the next comma or the line end.
  Bits separator = comma;
  separator[size / 64] |= std::uint64_t{1} << (size % 64);
  Bits start = shl1(separator);
  start[0] |= 1;
  const Bits finish = shr1(separator);
  const Bits first = shl1(start);    // the first digit or point
  const Bits last = shr1(finish);    // the last
  // After a point, its digits run to the byte where the carry lands: the
  // field's blank, or a second point.
  Bits after_point = shl1(point);
  Bits landing;
  std::uint64_t carry = 0;
  for (int i = 0; i < kWords; ++i) {
    const std::uint64_t sum = digit[i] + after_point[i];
    const std::uint64_t total = sum + carry;
    carry = (sum < digit[i]) | (total < sum);
    landing[i] = total & ~digit[i];
  }
  const Bits landing_before = shr1(landing);
  Bits within{};
  for (std::size_t i = 0; i < size; i += 64)
    within[i / 64] = size - i >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (size - i)) - 1;
  Bits signed_start;
  for (int i = 0; i < kWords; ++i) signed_start[i] = start[i] & minus[i];
  const Bits minus_first = shl1(signed_start);
  std::uint64_t wrong = 0;
  for (int i = 0; i < kWords; ++i) {
    const std::uint64_t known = blank[i] | minus[i] | digit[i] | point[i] | comma[i];
    const std::uint64_t in_line = start[i] & (within[i] | (separator[i] & ~comma[i]));
    wrong |= within[i] & ~known;                            // other bytes
    wrong |= in_line & ~(blank[i] | minus[i]);              // a field's sign position
    wrong |= finish[i] & ~blank[i];                         // its last byte
    wrong |= blank[i] & ~(start[i] | finish[i]);            // blanks inside
    wrong |= minus[i] & ~start[i];                          // a sign inside
    wrong |= start[i] & finish[i];                          // a field of one byte
    wrong |= first[i] & finish[i];                          // no digits
    wrong |= first[i] & zero[i] & ~last[i];                 // a leading zero
    wrong |= minus_first[i] & zero[i] & last[i];            // "-0"
    wrong |= point[i] & last[i];                            // a point last
    wrong |= landing[i] & point[i];                         // a second point
    wrong |= landing_before[i] & zero[i];                   // a zero last after the point
  }
  if (wrong != 0) return 0;
  // The fields, one a separator: digits (the length less the sign
  // position, the blank and any point) within the precision of each.
  std::size_t k = 0;
  std::size_t from = 0;
  bool fits = true;
  for (int i = 0; i < kWords && 64 * static_cast<std::size_t>(i) <= size; ++i) {
    for (std::uint64_t w = separator[i]; w != 0; w &= w - 1) {
      if (k == count) return 0;
      const std::size_t at = 64 * static_cast<std::size_t>(i) + static_cast<std::size_t>(std::countr_zero(w));
      starts[k] = static_cast<std::uint16_t>(from);
      const std::size_t digits = at - from - 2 - bit(landing, at - 1);
      fits &= digits <= static_cast<std::size_t>(digit_count(precisions[k]));
      from = at + 1;
      ++k;
    }
  }
  if (k != count || !fits) return 0;
  starts[count] = static_cast<std::uint16_t>(size + 1);
  return size;
}

}  // namespace

// Lines of up to 256 bytes are looked at in four words, longer ones in
// eight: a look for the line end first says which, so that no long line is
// looked at twice. CR first: a CR LF line is then looked through once.
std::size_t line_of_own_forms(std::span<const char> text, std::span<const Precision> precisions,
                              std::span<std::uint16_t> starts) {
  if (precisions.empty()) return 0;
  assert(starts.size() > precisions.size() && "no room for the field starts");
  const char* const line = text.data();
  const char* const end = line + text.size();
  const std::size_t head = std::min<std::size_t>(text.size(), 64 * 4);
  const bool short_line =
      std::memchr(line, '\r', head) != nullptr || std::memchr(line, '\n', head) != nullptr;
  const std::size_t size = short_line ? own_forms_within<4>(line, end, precisions, starts.data())
                                      : own_forms_within<8>(line, end, precisions, starts.data());
  return size == kLonger ? 0 : size;
}

#else

// Without the vector unit the fields are read one by one.
std::size_t line_of_own_forms(std::span<const char>, std::span<const Precision>, std::span<std::uint16_t>) {
  return 0;
}

#endif

}  // namespace datautil
