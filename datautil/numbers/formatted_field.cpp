#include "datautil/numbers/formatted_field.h"

#include <algorithm>

namespace datautil {
namespace {

constexpr int kCapacity = static_cast<int>(sizeof(FieldText{}.chars));

void put(FieldText& f, char c) {
  if (f.size < sizeof f.chars) f.chars[f.size++] = c;
}

// The magnitude of `value` rounded half up to a whole number, as digits
// (at least one; "0" for zero).
struct WholeDigits {
  char d[48];
  int count = 0;
};

WholeDigits whole_digits(const Decimal& value) {
  WholeDigits w;
  if (!value.is_zero()) {
    DecimalDigits digits = digits_of(value);
    // A readable value has at most 39 digits before the point.
    const int integer_count = std::min(digits.exponent + 1, 46);
    if (integer_count <= 0) {
      if (integer_count == 0 && digits.d[0] >= '5') w.d[w.count++] = '1';
    } else {
      // Digits before the point (zeros past the significant ones), then the
      // first digit after it decides the rounding.
      for (int i = 0; i < integer_count; ++i) w.d[w.count++] = i < digits.count ? digits.d[i] : '0';
      if (integer_count < digits.count && digits.d[integer_count] >= '5') {
        int i = w.count - 1;
        while (i >= 0 && w.d[i] == '9') w.d[i--] = '0';
        if (i >= 0) {
          ++w.d[i];
        } else {
          for (int k = w.count; k > 0; --k) w.d[k] = w.d[k - 1];
          w.d[0] = '1';
          ++w.count;
        }
      }
    }
  }
  if (w.count == 0) w.d[w.count++] = '0';
  return w;
}

// "%" and the whole number as a mantissa of as many digits as the field
// holds (right-justified in it), "E", the exponent sign and two digits.
void exponent_overflow(FieldText& f, bool negative, const WholeDigits& whole, int width) {
  int room = width - (negative ? 1 : 0);
  int precision = room < 1 ? 1 : room > 16 ? 16 : room;
  DecimalDigits digits;
  for (int i = 0; i < whole.count && i < 17; ++i) digits.d[digits.count++] = whole.d[i];
  digits.exponent = whole.count - 1;
  round_half_up(digits, precision);
  put(f, '%');
  for (int i = precision + (negative ? 1 : 0); i < width && i < kCapacity - 10; ++i) put(f, ' ');
  if (negative) put(f, '-');
  for (int i = 0; i < precision; ++i) put(f, i < digits.count ? digits.d[i] : '0');
  int e = digits.exponent - (precision - 1);
  put(f, 'E');
  put(f, e < 0 ? '-' : '+');
  if (e < 0) e = -e;
  if (e >= 100) put(f, static_cast<char>('0' + e / 100));
  put(f, static_cast<char>('0' + e / 10 % 10));
  put(f, static_cast<char>('0' + e % 10));
}

}  // namespace

FieldText string_field(std::string_view text, int width) {
  FieldText f;
  if (width < 0) width = 0;
  if (width > kCapacity) width = kCapacity;
  for (int i = 0; i < width; ++i)
    put(f, static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ');
  return f;
}

FieldText digit_field(const Decimal& value, int width) {
  FieldText f;
  if (width < 1) width = 1;
  if (width > kCapacity) width = kCapacity;
  const bool negative = value.negative;
  const WholeDigits whole = whole_digits(value);
  const int length = whole.count;
  const int needed = length + (negative ? 1 : 0);
  if (needed > width + 4 || needed + 1 > kCapacity) {
    exponent_overflow(f, negative, whole, width);
    return f;
  }
  if (needed > width) put(f, '%');
  for (int i = needed; i < width; ++i) put(f, ' ');
  if (negative) put(f, '-');
  for (int i = 0; i < length; ++i) put(f, whole.d[i]);
  return f;
}

}  // namespace datautil
