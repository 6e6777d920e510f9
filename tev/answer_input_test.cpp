#include "tev/answer_input.h"

#include <gtest/gtest.h>

#include "tev/test_doubles.h"

namespace tev {
namespace {

using testing::ScriptedConsole;

struct Typed {
  AnswerEnd end;
  std::string answer;
  std::string echo;
};

Typed type(const std::string& keys, AnswerBuffer& buffer, bool terminal = false) {
  ScriptedConsole console(keys);
  console.terminal_keys = terminal;
  auto source = console.open_keys();
  const AnswerEnd end = read_answer(*source, console.screen(), buffer, "> ");
  return {end, std::string(buffer.answer()), console.shown()};
}

Typed type(const std::string& keys, bool terminal = false) {
  AnswerBuffer buffer;
  return type(keys, buffer, terminal);
}

TEST(ReadAnswerTest, KeyTable) {
  const struct {
    const char* keys;
    const char* answer;
    const char* echo;
  } cases[] = {
      {"123\r", "123", "123"},
      {"123\b\x12\r", "123", "123\b \b3"},          // erase one, recall the rest
      {"12\x7f" "5\n", "15", "12\b \b5"},
      {"12\x13\x13\x13\x1b", "", "12\b \b\b \b"},  // Ctrl-S erases, nothing left to erase
      {"abc\x15x\r", "X", "abc\b \b\b \b\b \bx"},   // Ctrl-U erases all, typing cuts the rest
      {"ab\x03\x04\x04\x04\r", "AB", "ab\b \b\b \bAB"},  // Ctrl-C erases, Ctrl-D brings back
      {"9\x01\t\r", "9", "9\x07\x07"},               // other keys ring the bell
      {"12", "12", "12"},                            // end of input after keys ends the answer
      {"\r", "", ""},
  };
  for (const auto& c : cases) {
    Typed typed = type(c.keys);
    EXPECT_EQ(typed.end, AnswerEnd::answered) << c.keys;
    EXPECT_EQ(typed.answer, c.answer) << c.keys;
    EXPECT_EQ(typed.echo, c.echo) << c.keys;
  }
}

TEST(ReadAnswerTest, EndOfInputBeforeAnyKeyIsNoAnswer) { EXPECT_EQ(type("").end, AnswerEnd::no_input); }

// At a terminal, Ctrl-C with the cursor at the start gives the prompt up;
// with characters before the cursor it erases them, as it always does from
// a pipe.
TEST(ReadAnswerTest, CtrlCOnAnEmptyAnswerAtATerminalGivesUp) {
  const struct {
    const char* keys;
    bool terminal;
    AnswerEnd end;
    const char* echo;
  } cases[] = {
      {"\x03", true, AnswerEnd::given_up, ""},
      {"12\x03\x03", true, AnswerEnd::given_up, "12\b \b\b \b"},
      {"12\b\b\x03", true, AnswerEnd::given_up, "12\b \b\b \b"},
      {"\x03" "4\r", false, AnswerEnd::answered, "4"},
      {"12\x03" "8\r", true, AnswerEnd::answered, "12\b \b\b \b8"},
  };
  for (const auto& c : cases) {
    Typed typed = type(c.keys, c.terminal);
    EXPECT_EQ(typed.end, c.end) << c.keys;
    EXPECT_EQ(typed.echo, c.echo) << c.keys;
  }
}

TEST(ReadAnswerTest, EightyCharactersThenBell) {
  Typed typed = type(std::string(81, '7') + "\r");
  EXPECT_EQ(typed.answer, std::string(80, '7'));
  EXPECT_EQ(typed.echo, std::string(80, '7') + "\x07");
}

TEST(ReadAnswerTest, RecallsThePreviousAnswerAtARepeatedPrompt) {
  AnswerBuffer buffer;
  type("abc\r", buffer);
  Typed again = type("\x04\x12\r", buffer);
  EXPECT_EQ(again.answer, "ABC");
  EXPECT_EQ(again.echo, "ABC");  // recalled as stored, upper case
}

TEST(ParseCountTest, LeadingDigits) {
  const struct {
    const char* answer;
    unsigned count;
  } cases[] = {
      {"4", 4}, {"10", 10}, {"256", 256}, {"257", 257}, {"300", 257}, {"70000", 257},
      {"99999999999999999999", 257}, {"0", 0}, {"", 0}, {"ABC", 0}, {" 5", 0}, {"12X4", 12}, {"0016", 16},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_count(c.answer), c.count) << c.answer;
}

}  // namespace
}  // namespace tev
