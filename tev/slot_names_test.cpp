/*
 * Checks the conversions between file names and slots in both directions, and the output name made
 * from a slot. The tables hold the name and extension as one block of 11 bytes, which with_name
 * puts into a slot and stored takes out again. Blanks and NUL bytes therefore count in the
 * comparisons.
 */
#include "tev/slot_names.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tev/output_name.h"

namespace tev {
namespace {

// Exactly 11 bytes are copied, NULs included, so a shorter literal would be read past its end.
Slot with_name(const char* name11) {
  Slot slot;
  std::memcpy(slot.name_field(), name11, 11);
  return slot;
}

std::string stored(const Slot& slot) { return std::string(reinterpret_cast<const char*>(slot.name_field()), 11); }

TEST(SlotNameTest, FillsEightPlusThreeUpperCase) {
  // Without a full stop the text runs on into the extension, so "abcdefghijklmn" keeps IJK; in
  // "abcdefghij.txt" the i and j are dropped.
  const struct {
    const char* file_name;
    const char* expected;
  } cases[] = {
      {"foo.txt", "FOO     TXT"},        {"abcdefghij.txt", "ABCDEFGHTXT"}, {"b:foo.txt", "B:FOO   TXT"},
      {"a.b.txt", "A       TXT"},        {"readme", "README     "},     {"readme.", "README     "},
      {"abcdefghijklmn", "ABCDEFGHIJK"}, {".txt", "        TXT"},     {"", "           "},
      {"x.abcdef", "X       ABC"},       {"Mixed.Ext", "MIXED   EXT"},  {"....", "           "},
  };
  for (const auto& c : cases) {
    // The Z filling shows up any position that slot_name fails to overwrite with a blank.
    Slot slot = with_name("ZZZZZZZZZZZ");
    slot_name(c.file_name, slot);
    EXPECT_EQ(stored(slot), c.expected) << c.file_name;
  }
}

TEST(SlotNameTest, LeavesOtherFieldsAlone) {
  Slot slot;
  slot.bytes.fill(0x5A);
  slot_name("foo.txt", slot);
  EXPECT_EQ(slot.status(), 0x5A);
  for (std::size_t k = 12; k < 32; ++k) EXPECT_EQ(slot.bytes[k], 0x5A);
}

TEST(DisplayNameTest, LowerCaseUpToBlanksWithFullStop) {
  // A blank ends only its own field: "A B     T X" loses B and X but keeps the T.
  const struct {
    const char* name11;
    const char* expected;
  } cases[] = {
      {"FOO     TXT", "foo.txt"}, {"README     ", "readme."}, {"           ", "."},
      {"ABCDEFGHTXT", "abcdefgh.txt"}, {"A B     T X", "a.t"}, {"B:FOO   TXT", "b:foo.txt"},
      {"foo     txt", "foo.txt"}, {"F\x80O     \x01X ", "f\x80o.\x01x"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_name(with_name(c.name11)), c.expected) << c.name11;
}

TEST(StoredNameTest, ShowsFieldsAsStoredUpToNul) {
  EXPECT_EQ(stored_name(with_name("FOO     TXT")), "FOO     .TXT");
  // The NUL after AB hides DEFGH; the name is then padded on the right and TX on the left.
  EXPECT_EQ(stored_name(with_name("AB\0DEFGHTX\0")), "AB      . TX");
}

TEST(OutputNameTest, DropsFinalFullStopAndRefusesUnsafeNames) {
  // The final full stop goes first: a name field of ".." displays as "..." and becomes "..", which
  // is refused, while "..." displays as "...." and stays usable.
  const struct {
    const char* name11;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"FOO     TXT", "foo.txt"}, {"README     ", "readme"},  {"           ", nullptr},
      {".          ", nullptr},   {"..         ", nullptr},   {"...        ", "..."},
      {"B:FOO   TXT", nullptr},   {"A/B     TXT", nullptr},   {"A\\B     TXT", nullptr},
      {"A\x1F      TXT", nullptr}, {"A\x7F      TXT", nullptr}, {"A\xC3      TXT", nullptr},
      {"A~      TXT", "a~.txt"},  {"        TXT", ".txt"},
  };
  for (const auto& c : cases) {
    std::optional<std::string> name = output_name(with_name(c.name11));
    if (c.expected == nullptr) {
      EXPECT_FALSE(name) << c.name11;
    } else {
      EXPECT_EQ(name.value_or("<refused>"), c.expected) << c.name11;
    }
  }
}

}  // namespace
}  // namespace tev
