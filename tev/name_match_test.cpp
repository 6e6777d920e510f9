/*
 * Checks the slot forms and their comparison against tables of blank-padded 11-byte names.
 * Patterns are first checked as forms alone, then matched against stored names, so a failure in
 * the second table with the first passing points to the matching. The last test builds a small
 * directory to check which slots count as earlier namesakes.
 */
#include "tev/name_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tev {
namespace {

Slot named(const char* name11) {
  Slot slot;
  std::memcpy(slot.name_field(), name11, 11);
  return slot;
}

std::string text(const NameForm& form) { return std::string(form.begin(), form.end()); }

TEST(PatternFormTest, StarFillsItsPartAndQuestionMarksStay) {
  const struct {
    const char* pattern;
    const char* form;
  } cases[] = {
      {"*.*", "???????????"},      {"*.txt", "????????TXT"}, {"read*.*", "READ???????"},
      {"*", "????????   "},        {"a?.t?t", "A?      T?T"}, {"*xyz.md", "????????MD "},
      {"x.t*", "X       T??"},     {"abcdefghij*", "ABCDEFGHIJ?"}, {"?", "?          "},
  };
  for (const auto& c : cases) EXPECT_EQ(text(pattern_form(c.pattern)), c.form) << c.pattern;
  EXPECT_EQ(text(name_form("a*b.txt")), "A*B     TXT");  // stars only in patterns
}

// A lone "*" leaves the extension blank, so it matches README but not HELLO.TXT, while "*.*"
// matches even an all-blank name.
TEST(MatchesPatternTest, AsOnCpm) {
  const struct {
    const char* pattern;
    const char* stored;
    bool matches;
  } cases[] = {
      {"*.txt", "HELLO   TXT", true},  {"*.txt", "hello   txt", true},  {"*.TXT", "HELLO   TXT", true},
      {"*.txt", "README     ", false}, {"*", "README     ", true},     {"*", "HELLO   TXT", false},
      {"*.*", "           ", true},    {"?.txt", "A       TXT", true},  {"?.txt", "AB      TXT", false},
      {"h?llo.*", "HALLO   MD ", true}, {"????????.???", "A B     C  ", true}, {"read*.*", "REAXME  TXT", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matches_pattern(named(c.stored), pattern_form(c.pattern)), c.matches) << c.pattern << " " << c.stored;
}

TEST(SameStoredNameTest, CaseAsideAndOnlyLetters) {
  EXPECT_TRUE(same_stored_name(named("HELLO   TXT"), name_form("Hello.Txt")));
  EXPECT_TRUE(same_stored_name(named("hello   txt"), named("HELLO   TXT")));
  EXPECT_FALSE(same_stored_name(named("HELLO   TXT"), name_form("hello.tx")));
  // The two bytes differ by 0x20, just as ASCII cases do, so folding without a range check would
  // wrongly make them equal.
  EXPECT_FALSE(same_stored_name(named("A\xE4      TXT"), named("A\xC4      TXT")));  // no case beyond ASCII
}

TEST(LaterNamesakeTest, OnlyAnEarlierActiveSlotCounts) {
  DirectoryImage dir;
  dir.slot_count = 8;
  const char* names[] = {"           ", "X       TXT", "x       txt", "Y       TXT", "Y       TXT", "Z       TXT"};
  const std::uint8_t status[] = {kActive, kDeleted, kActive, kActive, kActive, kActive};
  for (std::size_t k = 0; k < 6; ++k) {
    dir.slots[k] = named(names[k]);
    // Set after the assignment above, which replaces the whole slot, status included.
    dir.slots[k].set_status(status[k]);
  }
  // Slot 2 has only the deleted slot 1 before it, so it is no later namesake; slot 4 follows the
  // active slot 3.
  const bool expected[] = {false, false, false, false, true, false};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(later_namesake(dir, k), expected[k]) << k;
}

}  // namespace
}  // namespace tev
