// The standard number form: how every number is written as text, on the
// screen and in files.
//
// Written form: a sign position (blank or "-"), the digits, one trailing
// blank. Single precision keeps 7 significant digits and uses "E" in the
// exponent form; double precision keeps 16 and uses "D".
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "datautil/numbers/decimal.h"

namespace datautil {

// A formatted number, held in place: no allocation.
struct NumberText {
  char chars[40];
  std::size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};

// The standard number form of `value` at `precision`: rounded half up to 7
// (single, exponent letter "E") or 16 (double, "D") significant digits.
// Includes the sign position and the trailing blank; negative zero prints
// as zero.
NumberText number_form(const Decimal& value, Precision precision);
// The same written at the start of `out`; the length.
constexpr std::size_t kNumberFormMax = sizeof(NumberText{}.chars);
std::size_t write_number_form(std::span<char, kNumberFormMax> out, const Decimal& value, Precision precision);

// The decimal that `form`, a standard number form (as number_form writes
// it at either precision), spells, digit for digit.
Decimal form_value(std::string_view form);

// An integer (error codes, counts) in the standard number form.
NumberText integer_form(long value);

}  // namespace datautil
