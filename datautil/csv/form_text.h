// A number as a record line holds it, and what an import writes for a cell
// that has none.
#pragma once

#include <cstdint>
#include <string_view>

#include "datautil/numbers/number_form.h"

namespace datautil {

// A number in the standard number form, as a record line holds it.
struct FormText {
  char chars[kNumberFormMax];
  std::uint8_t size = 0;
  std::string_view text() const { return {chars, size}; }
};

// The flag of an item that has no flag column.
inline constexpr FormText kZeroFlag = {{' ', '0', ' '}, 3};

// What an empty or missing cell gets (--missing=VALUE[:FLAG]): `value` for
// a value, `flag` for a flag (0 unless FLAG is given). A missing value gets
// `flag` as its flag over its flag column's when FLAG is given.
struct MissingFill {
  FormText value;
  FormText flag = kZeroFlag;
  bool has_flag = false;
};

// What data frames and databases write for a value that is not there.
inline bool is_missing_word(std::string_view text) {
  return text == "NA" || text == "NaN" || text == "nan" || text == "null" || text == "NULL";
}

}  // namespace datautil
