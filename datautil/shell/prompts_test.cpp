/*
 * Checks how a typed line is split into its one field and how the two prompts behave on a screen
 * fed by a fake console with prepared replies. The console's output holds prompts and replies
 * together, so one comparison covers the whole exchange.
 */
#include "datautil/shell/prompts.h"

#include <gtest/gtest.h>

#include "datautil/console/fake_console.h"

namespace datautil {
namespace {

struct FieldCase {
  const char* line;
  bool taken;
  const char* field;
};

TEST(TakeReplyField, SplitsOneField) {
  // The field text is compared only for accepted lines; in refused rows it has no effect.
  const FieldCase cases[] = {
      {"", true, ""},
      {"    ", true, ""},
      {"  abc  ", true, "abc"},
      {"\tabc\t", true, "abc"},
      {"a b", true, "a b"},
      {"A,B", false, "A"},
      {"A,", false, "A"},
      {",", false, ""},
      {"\"A, B \"", true, "A, B "},
      {"  \"A,B\"  ", true, "A,B"},
      {"\"open, to the end", true, "open, to the end"},
      {"\"A\"B", false, "A"},
      {"\"A\",B", false, "A"},
      {"AB\"C", true, "AB\"C"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> field = take_reply_field(c.line);
    EXPECT_EQ(field.has_value(), c.taken) << c.line;
    if (c.taken && field) {
      EXPECT_EQ(*field, c.field) << c.line;
    }
  }
}

TEST(FieldPrompt, AsksAgainAfterARefusedLine) {
  // The first reply is refused for its comma, so the prompt must appear twice, with the second
  // reply echoed untrimmed although the returned field is trimmed.
  FakeConsole console({"A,B", "  abc  "});
  Screen screen(console);
  EXPECT_EQ(field_prompt(screen, "ENTER FILE NAME : "), "abc");
  EXPECT_EQ(console.out,
            "ENTER FILE NAME : A,B\n?Redo from start\nENTER FILE NAME :   abc  \n");
  EXPECT_TRUE(screen.at_line_start());
}

TEST(FieldPrompt, QuestionMarkForm) {
  FakeConsole console({"Y"});
  Screen screen(console);
  EXPECT_EQ(field_prompt(screen, "SUBSET", true), "Y");
  EXPECT_EQ(console.out, "SUBSET? Y\n");
}

TEST(LinePrompt, KeepsTheLineAsTyped) {
  for (const char* typed : {"  ", "A,B ", "\"Q\", x"}) {
    FakeConsole console({typed});
    Screen screen(console);
    EXPECT_EQ(line_prompt(screen, "DO YOU WANT A SUBSET (Y/N) : "), typed);
    EXPECT_EQ(console.out, std::string("DO YOU WANT A SUBSET (Y/N) : ") + typed + "\n");
  }
}

TEST(FieldPrompt, EndOfRepliesIsABreak) {
  // With no replies prepared, the first read must throw rather than let the prompt loop run on.
  FakeConsole console;
  Screen screen(console);
  EXPECT_THROW(field_prompt(screen, "ENTER NUMBER : "), BreakKey);
}

}  // namespace
}  // namespace datautil
