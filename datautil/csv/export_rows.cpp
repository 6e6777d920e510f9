#include "datautil/csv/export_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "datautil/csv/csv_field.h"
#include "datautil/csv/csv_number.h"

namespace datautil {
namespace {

// A row's room: the code field (quoted, each quote doubled, a guard quote),
// and each number; the copies below may store up to kCopyWidth bytes past
// the last.
constexpr std::size_t kCopyWidth = 16;
constexpr std::size_t kCodeRoom = 2 * 255 + 3;
constexpr std::size_t kRowRoom = kCodeRoom + 2 * kMaxItems * (kCsvNumberMax + 1) + 1 + kCopyWidth;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The CSV form of a standard form without an exponent whose leading digit
// stands at the 10^-7 place or above, written at `out` straight from its
// characters: "-.25 " is -0.25, " 2643226 " is 2643226. 0 for any other
// text.
std::size_t plain_csv_from_form(std::string_view form, char* out) {
  const char* p = form.data();
  const char* end = p + form.size();
  if (p == end || (*p != ' ' && *p != '-') || end[-1] != ' ') return 0;
  char* o = out;
  if (*p++ == '-') *o++ = '-';
  --end;
  const char* point = end;
  for (const char* q = p; q != end; ++q)
    if (!is_digit(*q)) {
      if (*q != '.' || point != end) return 0;
      point = q;
    }
  if (p == end || (*p == '0' && end - p > 1) || (point != end && (end[-1] == '0' || point + 1 == end))) return 0;
  if (point == p) {
    // Below 1: at most six zeros after the point before the first digit.
    const char* first = point + 1;
    while (first != end && *first == '0') ++first;
    if (first - point - 1 > 6) return 0;
    *o++ = '0';
  }
  std::memcpy(o, p, static_cast<std::size_t>(end - p));
  return static_cast<std::size_t>(o - out) + static_cast<std::size_t>(end - p);
}

// Writes the number in `form` (its standard number form) at `out` in the
// CSV form; the length.
[[gnu::noinline]] std::size_t csv_from_form(std::string_view form, Precision precision, char* out) {
  if (const std::size_t size = plain_csv_from_form(form, out)) return size;
  return write_csv_number(out, read_decimal(form, precision).value);
}

// Field j of a record: its comma and its standard number form.
struct FieldText {
  const char* comma;
  std::size_t size;  // with the comma
};

// A standard form is the sign position, digits with an optional point or
// an exponent form, and a blank. Its CSV text is its digits (after a "-"),
// unless it starts with a point or holds an exponent: plain_text() is
// true when no field of `text` (a record's fields) does.
#if defined(__SSE2__)
bool plain_text(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // A point after a blank or a minus; an exponent letter. The text starts
  // with a comma, so the byte before each one looked at is there.
  const __m128i e = _mm_set1_epi8('E'), d = _mm_set1_epi8('D'), point = _mm_set1_epi8('.');
  const __m128i blank = _mm_set1_epi8(' '), minus = _mm_set1_epi8('-');
  ++p;
  __m128i found = _mm_setzero_si128();
  for (; p + 16 <= end; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
    const __m128i after_sign = _mm_or_si128(_mm_cmpeq_epi8(before, blank), _mm_cmpeq_epi8(before, minus));
    found = _mm_or_si128(found, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, e), _mm_cmpeq_epi8(x, d)),
                                             _mm_and_si128(_mm_cmpeq_epi8(x, point), after_sign)));
  }
  if (_mm_movemask_epi8(found) != 0) return false;
  for (; p != end; ++p)
    if (*p == 'E' || *p == 'D' || (*p == '.' && (p[-1] == ' ' || p[-1] == '-'))) return false;
  return true;
}
#else
bool plain_text(std::string_view) { return false; }
#endif

// Writes field `f` at `out` as a comma and its CSV form; the length.
// `plain`: the field's digits are its CSV text. Then the field is copied
// from its comma or its sign position, whichever leaves "," or ",-" before
// the digits once a comma is put over the first byte, in one store of
// kCopyWidth bytes where they stand that far inside `text_end`.
[[gnu::always_inline]] inline std::size_t csv_from_field(FieldText f, const char* text_end, bool plain,
                                                         Precision precision, char* out) {
#if defined(__SSE2__)
  if (plain && f.comma + kCopyWidth <= text_end && f.size <= kCopyWidth) {
    const std::size_t blank = f.comma[1] == ' ';
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_loadu_si128(reinterpret_cast<const __m128i*>(f.comma + blank)));
    *out = ',';
    return f.size - 1 - blank;
  }
#else
  (void)text_end;
  (void)plain;
#endif
  *out = ',';
  return 1 + csv_from_form({f.comma + 1, f.size - 1}, precision, out + 1);
}

// True when every byte of `code` is a letter or digit: it stands in CSV as
// it is, never quoted or marked.
bool plain_code(std::string_view code) {
  for (char c : code)
    if (!is_digit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return false;
  return true;
}

}  // namespace

void write_csv_header(CsvOutput& out, const ItemNameTable& names, const ChosenItems& items, bool flags) {
  std::string row = "code";
  for (int i = 0; i < items.count; ++i) {
    const std::string& name = names.names[static_cast<std::size_t>(items.numbers[static_cast<std::size_t>(i)] - 1)];
    row.push_back(',');
    append_csv_text(row, name);
    if (flags) {
      row.push_back(',');
      append_csv_text(row, name + " FLAG");
    }
  }
  row.push_back('\n');
  out.put(row);
}

ExportEmitter::ExportEmitter(CsvOutput& out, const ChosenItems& items, bool flags) : out_(out) {
  for (int i = 0; i < items.count; ++i) {
    // A record's field 2 * item is the item's flag, the next one its value.
    const auto item = static_cast<std::uint8_t>(items.numbers[static_cast<std::size_t>(i)] - 1);
    fields_[field_count_++] = static_cast<std::uint8_t>(2 * item + 1);
    if (flags) fields_[field_count_++] = static_cast<std::uint8_t>(2 * item);
  }
}

void ExportEmitter::emit(const Record& record) {
  char* const start = out_.reserve(kRowRoom);
  char* p = start;
  const std::string_view code = record.code;
  if (plain_code(code)) {
    std::memcpy(p, code.data(), code.size());
    p += code.size();
  } else {
    code_.clear();
    append_csv_text(code_, code);
    std::memcpy(p, code_.data(), code_.size());
    p += code_.size();
  }
  // The loop keeps what it reads in registers: the stores into the row
  // may not change it.
  const char* const text = record.text.data();
  const char* const text_end = text + record.text.size();
  const std::uint16_t* const starts = record.starts.data();
  const bool plain = plain_text(record.text);
  for (std::size_t k = 0; k < field_count_; ++k) {
    const std::size_t j = fields_[k];
    const FieldText f{text + starts[j], static_cast<std::size_t>(starts[j + 1] - starts[j])};
    p += csv_from_field(f, text_end, plain, j % 2 == 1 ? Precision::kDouble : Precision::kSingle, p);
  }
  *p++ = '\n';
  out_.commit(static_cast<std::size_t>(p - start));
}

}  // namespace datautil
