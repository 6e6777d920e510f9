// One reply of the entry dialogue and the form it has.
//
//   form 1, a range: two codes of the same length joined by "-"
//           (11 characters with "-" in position 6 for counties, 13 with "-"
//           in position 7 for cities);
//   form 2, a single area: 5 or 6 characters without "?";
//   form 3, a pattern: 5 or 6 characters with at least one "?";
//   "END" (upper case) ends the dialogue; anything else is invalid.
#pragma once

#include <string>
#include <string_view>

namespace datautil {

// Removes every blank from `reply`.
void remove_blanks(std::string& reply);

enum class EntryForm { kRange, kSingleArea, kPattern, kEnd, kInvalid };

struct AreaCodeEntry {
  EntryForm form = EntryForm::kInvalid;
  std::string_view start;  // range: start code; single area and pattern: the reply
  std::string_view end;    // range: end code; single area and pattern: the reply
};

// Classifies a reply from which the blanks have been removed. The views
// point into `reply`.
AreaCodeEntry classify_entry(std::string_view reply);

}  // namespace datautil
