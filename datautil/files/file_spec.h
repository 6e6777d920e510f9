// File specifications: an optional drive prefix and a name of 8 + 3
// positions, parsed from the text the program builds or the user types.
#pragma once

#include <string_view>

namespace datautil {

struct FileSpec {
  char drive = 0;      // 'A' to 'Y', or 0 for the current drive
  char name[8];        // upper case, blank-filled
  char ext[3];         // upper case, blank-filled; all blanks: no extension
  bool operator==(const FileSpec& other) const;
  // "NAME.EXT", or "NAME" when the extension is blank (no drive).
  // Returns the length written into `out` (at most 12).
  int host_name(char out[12]) const;
};

// Parses `text`. Returns false when it is refused: a drive prefix other than
// a single letter A to Y; an empty name or one that begins with "."; a "."
// after more than 8 name characters; a second "." anywhere after the first;
// "/", "\", another ":", a byte below the blank or above 126; and "*" or "?"
// unless `wildcards` is set (they stay in the positions, "*" filling the rest
// of its part with "?"). Characters beyond the 11th position are dropped,
// but the refusals still look at them. A name of blanks only is empty.
bool parse_file_spec(std::string_view text, FileSpec& spec, bool wildcards = false);

// The letter of the drive prefix that `text` starts with ("a:..." gives
// 'A'), any letter A to Z; 0 when it starts with none. Drives are A to Y.
char drive_prefix_letter(std::string_view text);

// True when `name` (an 8 + 3 name of a host file) matches `pattern` ("?" in
// the pattern matches any character).
bool spec_matches(const FileSpec& pattern, const FileSpec& name);

}  // namespace datautil
