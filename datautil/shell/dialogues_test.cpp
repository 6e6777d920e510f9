/*
 * Drives the dialogue routines with scripted replies and compares their results and, for the
 * prompting ones, the exact screen text. Each prompt takes the next queued reply, so a script must
 * also hold an empty one for every input-error prompt. The expected output shows each reply echoed
 * after its prompt.
 */
#include "datautil/shell/dialogues.h"

#include <gtest/gtest.h>

#include "datautil/files/control.h"
#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

using DialogueFixture = ShellFixture;

TEST_F(DialogueFixture, DigitCheckAcceptsDigitsOnly) {
  struct Case {
    const char* reply;
    bool passes;
  } cases[] = {{"5", true},   {"05", true},  {"0", true},   {"", false},   {"5.0", false},
               {"-5", false}, {"+5", false}, {"5A", false}, {"1 2", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(digit_check(c.reply), c.passes) << c.reply;
    EXPECT_EQ(reply_number(c.reply).has_value(), c.passes) << c.reply;
  }
}

TEST_F(DialogueFixture, ReplyNumberSaturatesInsteadOfWrapping) {
  EXPECT_EQ(reply_number("0007"), 7);
  // Forty nines lie above 3.4028235E+38, so the reader reports overflow and the limit comes back
  // without any scaling; value_or(0) makes a missing value fail.
  EXPECT_GT(reply_number(std::string(40, '9')).value_or(0), 1000000000L);
  EXPECT_EQ(number_in("0007", 1, 7), 7);
  EXPECT_EQ(number_in(std::string(40, '9'), 1, 7), std::nullopt);
  EXPECT_EQ(number_in("0", 1, 7), std::nullopt);
}

TEST_F(DialogueFixture, MenuChoiceAsksAgainUntilItPassesItsChecks) {
  // A failed digit check asks again after the input-error prompt; a value out
  // of bounds is the caller's to answer, or asked again by read_menu_choice.
  replies({"3A", "", "9"});
  // "3A" fails the digit check, "" answers the error prompt, and "9" passes but exceeds 6, which
  // ends the call without a second error prompt.
  EXPECT_EQ(read_choice(shell, "ENTER NUMBER : ", 1, 6), std::nullopt);
  EXPECT_EQ(console.out,
            "ENTER NUMBER : 3A\nINPUT ERROR. HIT RETURN TO CONTINUE.\nENTER NUMBER : 9\n");
  console.out.clear();
  replies({"0", "", " 06 "});
  // "0" is all digits but below 1, so this error prompt comes from read_menu_choice() itself. " 06
  // " counts as 6 although its echo keeps the blanks.
  EXPECT_EQ(read_menu_choice(shell, "ENTER NUMBER : ", 1, 6), 6);
  EXPECT_EQ(console.out,
            "ENTER NUMBER : 0\nINPUT ERROR. HIT RETURN TO CONTINUE.\nENTER NUMBER :  06 \n");
}

TEST_F(DialogueFixture, YesNoCheckFindsTheLettersAnywhere) {
  struct Case {
    const char* answer;
    YesNo check;
  } cases[] = {{"Y", YesNo::kYes},   {"yes", YesNo::kYes}, {"OKAY", YesNo::kYes}, {"N", YesNo::kNo},
               {"no", YesNo::kNo},   {"YN", YesNo::kNo},   {"ANY", YesNo::kNo},   {"", YesNo::kNeither},
               {"X", YesNo::kNeither}, {"OK", YesNo::kNeither}};
  for (const auto& c : cases) EXPECT_EQ(yes_no_check(c.answer), c.check) << c.answer;
}

TEST_F(DialogueFixture, RetryOrCancelRetriesOnAnEmptyReplyOnly) {
  // Blanks alone must count as an empty reply, so this call returns instead of throwing.
  console.add_reply("   ");
  retry_or_cancel(shell, "NOT THERE.");
  EXPECT_EQ(console.out, "NOT THERE.\nHIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.   \n");
  for (const char* reply : {"X", "x", "Q", "NO"}) {
    console.add_reply(reply);
    EXPECT_THROW(retry_or_cancel(shell, "NOT THERE."), ReturnToMenu) << reply;
  }
}

}  // namespace
}  // namespace datautil
