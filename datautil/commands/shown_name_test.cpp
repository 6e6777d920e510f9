// Names as messages show them: every control byte as "?", other UTF-8
// characters as they are; and the nearest command of a mistyped word.
#include "datautil/commands/shown_name.h"

#include <gtest/gtest.h>

#include "datautil/commands/command_names.h"

namespace datautil {
namespace {

TEST(ShownName, ControlBytesBecomeQuestionMarksAndOtherCharactersStay) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"A:CNTY80", "A:CNTY80"},
      {"a\tb\nc\rd", "a?b?c?d"},
      {"\x1b[2J", "?[2J"},
      {"x\x7fy", "x?y"},
      {"\x80\x9b\x9f", "???"},
      {"\xa0\xff", "\xa0\xff"},           // not controls, though not UTF-8 either
      {"\xc2\x9b[1m", "?[1m"},            // U+009B, the CSI, in UTF-8
      {"\xc2\x80\xc2\x9f\xc2\xa0", "??\xc2\xa0"},
      {"donn\xc3\xa9" "es", "donn\xc3\xa9" "es"},
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"\xe0\x80\x9b", "\xe0??"},         // an overlong form is no character: its bytes stand alone
      {"\xc3", "\xc3"},                   // a lead byte cut off at the end
  };
  for (const auto& c : cases) EXPECT_EQ(shown_name(c.text), c.shown) << c.text;
}

TEST(CommandNames, AMistypedWordIsNamedWithTheNearestCommandWhenOneIsClose) {
  struct Case {
    const char* word;
    const char* message;
  } cases[] = {
      {"expor", "'expor' is not a command; did you mean 'export'?"},
      {"Export", "'Export' is not a command; did you mean 'export'?"},
      {"lsit", "'lsit' is not a command; did you mean 'list'?"},
      {"merg", "'merg' is not a command; did you mean 'merge'?"},
      {"imprt", "'imprt' is not a command; did you mean 'import'?"},
      {"fil", "'fil' is not a command; did you mean 'files'?"},
      {"x", "'x' is not a command"},
      {"", "'' is not a command"},
      {"A:CNTY80", "'A:CNTY80' is not a command"},
  };
  for (const auto& c : cases) EXPECT_EQ(not_a_command(c.word), c.message) << c.word;
  EXPECT_NE(find_command("list"), nullptr);
  EXPECT_EQ(find_command("LIST"), nullptr);
}

}  // namespace
}  // namespace datautil
