#include "datautil/csv/plain_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "datautil/csv/csv_number.h"
#include "datautil/csv/import_text.h"

namespace datautil {

#if defined(__SSE2__)

namespace {

constexpr std::size_t kChunk = 16;  // the bytes of a copy
constexpr std::size_t kPad = 64;    // past the separator after the line
constexpr std::size_t kMaxCode = 6;

// A line copied where every load of kChunk bytes from any of its bytes
// stays inside, with a separator after its last field and no other byte
// taken for a separator after that.
struct LineCopy {
  alignas(32) char bytes[kPlainLineMax + kPad];
  // Each field's start, then one past the separator after the last: field
  // j is [starts[j], starts[j + 1] - 1). Room for the separators of a
  // window of 32 bytes beyond the most columns.
  std::uint16_t starts[1 + kPlainColumnsMax + 32];
};

// Bit i for each of the first 16 bytes of `x` that is a digit.
inline unsigned digit_bits(__m128i x) {
  const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8('0')), x);
  const __m128i high = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8('9')), x);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(low, high)));
}

// The standard form of a text that already is the form's digits (an
// optional minus, digits and at most one point, no leading zero but a lone
// 0, no point or zero last after a point, at most the precision's digits):
// the text after its sign position, copied; any other plain number by
// plain_number_form(). The length written at `out`, 0 for a text that is
// not a plain number.
[[gnu::noinline]] std::size_t other_form(const char* text, std::size_t size, Precision precision, char* out) {
  const auto limit = static_cast<std::size_t>(digit_count(precision));
  if (size >= 1 && size <= kChunk) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const std::size_t minus = *text == '-';
    const std::size_t body = size - minus;
    const unsigned all = ((1u << size) - 1) & ~static_cast<unsigned>(minus);
    const unsigned digits = digit_bits(x) & all;
    const unsigned points = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('.')))) & all;
    const char first = text[minus];
    const char last = text[size - 1];
    if (body >= 1 && (digits | points) == all && (points & (points - 1)) == 0 &&
        body - (points != 0) <= limit && (first != '0' || (body == 1 && minus == 0)) &&
        (points == 0 || (last != '0' && last != '.')) && digits != 0) {
      out[0] = ' ';
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 1 - minus), x);
      out[1 + body] = ' ';
      return body + 2;
    }
  }
  return plain_number_form({text, size}, precision, out);
}

// Writes a comma and the number `text` at `out` in its standard form; the
// length, 0 when it is not a plain number. Digits alone, without a leading
// zero but a lone 0, are the form's digits: one copy between two blanks.
[[gnu::always_inline]] inline std::size_t plain_field(const char* text, std::size_t size, Precision precision,
                                                      char* out) {
  if (size - 1 < static_cast<std::size_t>(digit_count(precision))) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const unsigned all = (1u << size) - 1;
    if ((digit_bits(x) & all) == all && (*text != '0' || size == 1)) {
      std::memcpy(out, ", ", 2);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2), x);
      out[2 + size] = ' ';
      return size + 3;
    }
  }
  *out = ',';
  const std::size_t n = other_form(text, size, precision, out + 1);
  return n == 0 ? 0 : n + 1;
}

// Writes a comma and `form` at `out`; its length.
std::size_t put_form(const FormText& form, char* out) {
  *out = ',';
  std::memcpy(out + 1, form.chars, form.size);
  return form.size + 1u;
}

// A field that is not a plain number as it stands: blanks around it
// dropped, and an empty cell (or a value of NA and its kin) given what the
// layout fills it with, `missing` then set for a value. The length written
// at `out`, 0 for a field left to the general reader.
[[gnu::noinline]] std::size_t loose_field(const char* text, std::size_t size, bool is_flag, const PlainLayout& layout,
                                          char* out, bool& missing) {
  const std::string_view number = without_blanks({text, size});
  if (number.empty() || (!is_flag && is_missing_word(number))) {
    if (!layout.missing) return 0;
    if (!is_flag) missing = true;
    return put_form(is_flag ? layout.missing->flag : layout.missing->value, out);
  }
  return plain_field(number.data(), number.size(), is_flag ? Precision::kSingle : Precision::kDouble, out);
}

// A comma and the flag or value in field `column` at `out`, the plain way
// or the loose one; its length, 0 for a field left to the general reader.
[[gnu::always_inline]] inline std::size_t item_field(const LineCopy& copy, int column, bool is_flag,
                                                     const PlainLayout& layout, char* out, bool& missing) {
  const char* text = copy.bytes + copy.starts[column];
  const std::size_t size = copy.starts[column + 1] - 1u - copy.starts[column];
  const std::size_t n = plain_field(text, size, is_flag ? Precision::kSingle : Precision::kDouble, out);
  return n != 0 ? n : loose_field(text, size, is_flag, layout, out, missing);
}

// Decimal commas made points, in place; a point made a byte that no
// number holds, so that its field is the general reader's refusal. With a
// comma for the separator there are no decimal commas outside quotes.
void point_decimal_commas(char* bytes, std::size_t size, char separator) {
  const __m128i point = _mm_set1_epi8('.');
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i no_number = _mm_set1_epi8('\x01');
  const bool commas = separator != ',';
  for (std::size_t i = 0; i < size; i += kChunk) {
    auto* at = reinterpret_cast<__m128i*>(bytes + i);
    const __m128i x = _mm_load_si128(at);
    const __m128i points = _mm_cmpeq_epi8(x, point);
    const __m128i commas_here = commas ? _mm_cmpeq_epi8(x, comma) : _mm_setzero_si128();
    const __m128i kept = _mm_andnot_si128(_mm_or_si128(points, commas_here), x);
    _mm_store_si128(at, _mm_or_si128(kept, _mm_or_si128(_mm_and_si128(points, no_number),
                                                        _mm_and_si128(commas_here, point))));
  }
}

bool code_byte(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The separators, and the quotes and CRs, among the 32 bytes at `q`: bit i
// for byte i.
struct WindowBits {
  std::uint32_t separators;
  std::uint32_t stops;
};

// Two loads of sixteen bytes.
[[gnu::always_inline]] inline WindowBits window_sse2(const char* q, char separator) {
  WindowBits bits{0, 0};
  for (unsigned half = 0; half < 2; ++half) {
    const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(q + 16 * half));
    const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('"')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')));
    bits.separators |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(separator))))
                       << (16 * half);
    bits.stops |= static_cast<std::uint32_t>(_mm_movemask_epi8(stops)) << (16 * half);
  }
  return bits;
}

// One load of thirty-two bytes.
[[gnu::target("avx2,bmi,bmi2"), gnu::always_inline]] inline WindowBits window_avx2(const char* q, char separator) {
  const __m256i x = _mm256_load_si256(reinterpret_cast<const __m256i*>(q));
  const __m256i stops =
      _mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('"')), _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\r')));
  return {static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(separator)))),
          static_cast<std::uint32_t>(_mm256_movemask_epi8(stops))};
}

// The separators' places, thirty-two bytes at a time through `window`;
// false for a line that holds a quote or a CR, or other than `columns`
// fields.
template <typename Window>
[[gnu::always_inline]] inline bool find_fields(LineCopy& copy, std::size_t size, char separator, int columns,
                                               Window window) {
  copy.starts[0] = 0;
  int found = 0;
  for (std::size_t i = 0; i <= size; i += 32) {
    const WindowBits bits = window(copy.bytes + i, separator);
    if (bits.stops != 0) return false;
    for (std::uint32_t seps = bits.separators; seps != 0; seps &= seps - 1)
      copy.starts[++found] = static_cast<std::uint16_t>(i + 1 + static_cast<std::size_t>(__builtin_ctz(seps)));
    if (found > columns) return false;
  }
  return found == columns;
}

// read_plain_row() with the separators found through `window`, taken in
// place by the callers below, each compiled for what its processor runs.
template <typename Window>
[[gnu::always_inline]] inline bool read_row(std::string_view line, const PlainLayout& layout, char* room,
                                            PlainRow& row, Window window) {
  const std::size_t size = line.size();
  if (size == 0 || size > kPlainLineMax || layout.columns < 1 || layout.columns > kPlainColumnsMax) return false;
  LineCopy copy;
  std::memcpy(copy.bytes, line.data(), size);
  copy.bytes[size] = layout.separator;
  std::memset(copy.bytes + size + 1, 0, kPad - 1);
  if (!find_fields(copy, size, layout.separator, layout.columns, window)) return false;
  if (layout.decimal_comma) point_decimal_commas(copy.bytes, size, layout.separator);
  const auto begin = [&](int column) -> std::size_t { return copy.starts[column]; };
  const auto end = [&](int column) -> std::size_t { return copy.starts[column + 1] - 1u; };

  const std::size_t code_begin = begin(layout.code_column);
  const std::size_t code_size = end(layout.code_column) - code_begin;
  if (code_size == 0 || code_size > kMaxCode) return false;
  for (std::size_t i = code_begin; i != code_begin + code_size; ++i)
    if (!code_byte(copy.bytes[i])) return false;
  // Under --code-width a code such as 0100e1 is refused by the general reader.
  if (layout.code_width > 0 && written_as_number({copy.bytes + code_begin, code_size})) return false;
  row.code = line.substr(code_begin, code_size);
  const unsigned code_bytes = (1u << code_size) - 1;
  if (static_cast<int>(code_size) < layout.code_width &&
      (digit_bits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(copy.bytes + code_begin))) & code_bytes) ==
          code_bytes) {
    const auto width = static_cast<std::size_t>(layout.code_width);
    std::memset(room, '0', width - code_size);
    std::memcpy(room + (width - code_size), copy.bytes + code_begin, code_size);
    row.code = {room, width};
  }
  if (layout.empty_column.any())
    for (int c = 0; c < layout.columns; ++c)
      if (layout.empty_column[static_cast<std::size_t>(c)] && end(c) != begin(c)) return false;

  char* const pairs = room + kPlainCodeRoom;
  char* p = pairs;
  for (int k = 0; k < layout.items; ++k) {
    char* const flag_at = p;
    const int flag = layout.flag_column[static_cast<std::size_t>(k)];
    bool missing = false;
    if (flag < 0) {
      std::memcpy(p, ", 0 ", 4);
      p += 4;
    } else {
      const std::size_t n = item_field(copy, flag, true, layout, p, missing);
      if (n == 0) return false;
      p += n;
    }
    const std::size_t n = item_field(copy, layout.value_column[static_cast<std::size_t>(k)], false, layout, p, missing);
    if (n == 0) return false;
    p += n;
    // A missing value given a flag has that flag, whatever its flag column says.
    if (missing && layout.missing->has_flag) {
      p = flag_at + put_form(layout.missing->flag, flag_at);
      p += put_form(layout.missing->value, p);
    }
  }
  row.pairs = {pairs, static_cast<std::size_t>(p - pairs)};
  return true;
}

bool read_row_sse2(std::string_view line, const PlainLayout& layout, char* room, PlainRow& row) {
  return read_row(line, layout, room, row, window_sse2);
}

[[gnu::target("avx2,bmi,bmi2")]] bool read_row_avx2(std::string_view line, const PlainLayout& layout, char* room,
                                                    PlainRow& row) {
  return read_row(line, layout, room, row, window_avx2);
}

bool avx2_here() {
  static const bool present = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                              __builtin_cpu_supports("bmi2");
  return present;
}

}  // namespace

bool read_plain_row(std::string_view line, const PlainLayout& layout, std::span<char, kPlainRowRoom> room,
                    PlainRow& row) {
  return avx2_here() ? read_row_avx2(line, layout, room.data(), row) : read_row_sse2(line, layout, room.data(), row);
}

#else

bool read_plain_row(std::string_view, const PlainLayout&, std::span<char, kPlainRowRoom>, PlainRow&) {
  return false;
}

#endif

}  // namespace datautil
