// The standard number form: how every number is written as text, on the
// screen and in files, and how number text is read back.
//
// Written form: a sign position (blank or "-"), the digits, one trailing
// blank. Single precision keeps 7 significant digits and uses "E" in the
// exponent form; double precision keeps 16 and uses "D".
#pragma once

#include <cstddef>
#include <string_view>

namespace datautil {

// A formatted number, held in place: no allocation.
struct NumberText {
  char chars[32];
  std::size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};

// The standard number form of a single: its exact binary value rounded half
// up to 7 significant digits. Includes the sign position and trailing blank.
NumberText single_form(float value);

// The standard number form of a double: its shortest round-trip digits,
// rounded half up to 16 significant digits when there are more.
NumberText double_form(double value);

// An integer (error codes, counts) in the standard number form.
NumberText integer_form(long value);

// Result of reading number text.
struct ParsedNumber {
  double value = 0;   // the number read (0 for an empty or non-numeric text)
  bool overflow = false;  // beyond the number range (error 6)
};

// Reads a decimal number from the start of `text`: optional sign, digits
// with an optional decimal point, optional exponent introduced by E or D
// (either case) with an optional sign. Leading blanks and tabs are skipped.
// Reading stops at the first character that does not fit; the rest is
// ignored. Correctly rounded. `overflow` is set for a magnitude beyond the
// single precision range (above 3.4028235E+38), at either precision.
ParsedNumber parse_double(std::string_view text);
// The same, correctly rounded to single precision.
struct ParsedSingle {
  float value = 0;
  bool overflow = false;
};
ParsedSingle parse_single(std::string_view text);

}  // namespace datautil
