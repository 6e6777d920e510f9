// Numbers in CSV: the exact decimal a value holds, as other tools read it.
// Plain notation while the leading digit stands between the 10^20 and the
// 10^-7 place (2643226, 6.8, -0.25, 0.0000001); beyond that one digit, the
// point and the other digits, and an exponent of a sign and at least two
// digits (1.5E+25, 2.5E-08). No padding, no exponent letter D; zero is 0.
//
// Read: an optional sign, digits with an optional point (at least one
// digit), an optional exponent of E or e, an optional sign and digits;
// nothing else, not even a blank.
#pragma once

#include <cstddef>
#include <string_view>

#include "datautil/numbers/decimal.h"

namespace datautil {

// Room that write_csv_number() needs at `out`.
constexpr std::size_t kCsvNumberMax = 48;

// Writes `value` at `out` in the CSV form; returns its length.
std::size_t write_csv_number(char* out, const Decimal& value);

// True when `text` is a number as read from CSV; `read` then holds it,
// rounded to `precision`.
bool read_csv_number(std::string_view text, Precision precision, ReadDecimal& read);

// The standard number form of the CSV number `text` written at `out` (room
// for kNumberFormMax characters), straight from its digits: for a text of
// an optional sign, digits and an optional point whose value needs no
// rounding at `precision`. 0 for any other text, which read_csv_number()
// then reads.
std::size_t plain_number_form(std::string_view text, Precision precision, char* out);

}  // namespace datautil
