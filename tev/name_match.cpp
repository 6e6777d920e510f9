/*
 * Turns typed names into the 11-byte slot form and compares such forms with stored names. Plain
 * names and patterns go through one walk, which differs only in how it treats a star. Both sides
 * of every comparison are folded to upper case, so stored lower-case bytes match too.
 */
#include "tev/name_match.h"

#include <algorithm>

namespace tev {

namespace {

constexpr std::size_t kPositions = kNameWidth + kExtensionWidth;

// Folds only a to z; every other byte, those above 127 included, stays as it is.
std::uint8_t upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }

bool same_fields(const std::uint8_t* a, const std::uint8_t* b) {
  for (std::size_t p = 0; p < kPositions; ++p)
    if (upper(a[p]) != upper(b[p])) return false;
  return true;
}

// The walk of the slot form: a full stop moves on to the extension, a second
// one starts it again; with `stars`, "*" fills the rest of its part with "?".
NameForm walk(std::string_view name, bool stars) {
  NameForm form;
  form.fill(' ');
  std::size_t next = 0;
  for (std::size_t p = 0; p < kPositions; ++p) {
    // The name has ended, yet blanks must still be written: a second full stop may have left old
    // characters here. "a.bc.d" first puts BC at 8 and 9, then D at 8, and this blanks the C at 9.
    if (next == name.size()) {
      form[p] = ' ';
    } else if (name[next] == '.') {
      ++next;
      p = kNameWidth - 1;  // the loop's step moves on to the extension's first position
    } else if (stars && name[next] == '*') {
      // For "x.t*" the star is met at position 9, so 9 and 10 become "?"; in the name part the
      // fill would end at 8.
      const std::size_t part_end = p < kNameWidth ? kNameWidth : kPositions;
      std::fill(form.begin() + static_cast<std::ptrdiff_t>(p), form.begin() + static_cast<std::ptrdiff_t>(part_end),
                std::uint8_t{'?'});
      while (next < name.size() && name[next] != '.') ++next;
      p = part_end - 1;
    } else {
      form[p] = upper(static_cast<std::uint8_t>(name[next++]));
    }
  }
  return form;
}

}  // namespace

NameForm name_form(std::string_view file_name) { return walk(file_name, false); }

bool is_pattern(std::string_view file_name) { return file_name.find_first_of("*?") != std::string_view::npos; }

NameForm pattern_form(std::string_view pattern) { return walk(pattern, true); }

bool same_stored_name(const Slot& slot, const NameForm& form) { return same_fields(slot.name_field(), form.data()); }

bool same_stored_name(const Slot& a, const Slot& b) { return same_fields(a.name_field(), b.name_field()); }

bool matches_pattern(const Slot& slot, const NameForm& pattern) {
  const std::uint8_t* stored = slot.name_field();
  for (std::size_t p = 0; p < kPositions; ++p)
    if (pattern[p] != '?' && upper(stored[p]) != upper(pattern[p])) return false;
  return true;
}

bool later_namesake(const DirectoryImage& dir, std::size_t k) {
  // Starts at slot 1, so slot 0 never counts as a namesake, and k of 0 or 1 gives false. Slot k's
  // own status is not looked at.
  for (std::size_t j = 1; j < k; ++j)
    if (dir.slots[j].status() == kActive && same_stored_name(dir.slots[j], dir.slots[k])) return true;
  return false;
}

}  // namespace tev
