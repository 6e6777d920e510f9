/*
 * Exercises the two steps a typed reply goes through: its blanks are removed, then its form is
 * decided from length and dash position.
 */
#include "datautil/subset/area_code_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace datautil {
namespace {

// Blanks go wherever they stand, even inside a code or the word END, so a spaced-out reply reaches
// the classifier in the form it expects.
TEST(AreaCodeEntry, RemovesEveryBlank) {
  std::string reply = "01 001 - 0 1009";
  remove_blanks(reply);
  EXPECT_EQ(reply, "01001-01009");
  reply = "E N D";
  remove_blanks(reply);
  EXPECT_EQ(reply, "END");
}

// Length is tested before the dash, so 01-01 with its five characters is a single area and its
// dash is never looked at.
TEST(AreaCodeEntry, ClassifiesByLengthAndDashPosition) {
  struct Case {
    const char* reply;
    EntryForm form;
    const char* start;
    const char* end;
  } cases[] = {
      {"01001", EntryForm::kSingleArea, "01001", "01001"},
      {"010010", EntryForm::kSingleArea, "010010", "010010"},
      {"01-01", EntryForm::kSingleArea, "01-01", "01-01"},  // no digit test
      {"??000", EntryForm::kPattern, "??000", "??000"},
      {"01000?", EntryForm::kPattern, "01000?", "01000?"},
      {"01001-01009", EntryForm::kRange, "01001", "01009"},
      {"010010-010090", EntryForm::kRange, "010010", "010090"},
      {"0100?-01009", EntryForm::kRange, "0100?", "01009"},  // "?" is an ordinary character in a range
      {"END", EntryForm::kEnd, "", ""},
      {"end", EntryForm::kInvalid, "", ""},
      {"", EntryForm::kInvalid, "", ""},
      {"0100", EntryForm::kInvalid, "", ""},
      {"0100101009", EntryForm::kInvalid, "", ""},
      {"010010-1009", EntryForm::kInvalid, "", ""},    // 11 characters, "-" in position 7
      {"01001-0100900", EntryForm::kInvalid, "", ""},  // 13 characters, "-" in position 6
      {"01001-01009-", EntryForm::kInvalid, "", ""},
  };
  for (const auto& c : cases) {
    // The views in the entry point into the string literal of the case, which outlives the checks
    // below.
    AreaCodeEntry entry = classify_entry(c.reply);
    EXPECT_EQ(entry.form, c.form) << c.reply;
    // The end and invalid forms leave both views empty, which compares equal to the "" in the
    // table.
    EXPECT_EQ(entry.start, c.start) << c.reply;
    EXPECT_EQ(entry.end, c.end) << c.reply;
  }
}

}  // namespace
}  // namespace datautil
