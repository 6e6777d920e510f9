#include "datautil/shell/dialogues.h"

#include <gtest/gtest.h>

#include "datautil/shell/control.h"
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
    shell.reply = c.reply;
    EXPECT_EQ(digit_check(shell), c.passes) << c.reply;
    EXPECT_EQ(shell.error_flag(), c.passes ? 0 : 1) << c.reply;
  }
}

TEST_F(DialogueFixture, ReplyValueSaturatesInsteadOfWrapping) {
  shell.reply = "0007";
  EXPECT_EQ(reply_value(shell), 7);
  shell.reply = std::string(40, '9');
  EXPECT_GT(reply_value(shell), 1000000000L);
}

TEST_F(DialogueFixture, YesNoCheckFindsTheLettersAnywhere) {
  struct Case {
    const char* answer;
    int flag;
  } cases[] = {{"Y", 0}, {"yes", 0}, {"OKAY", 0}, {"N", 1},  {"no", 1},
               {"YN", 1}, {"ANY", 1}, {"", -1},    {"X", -1}, {"OK", -1}};
  for (const auto& c : cases) {
    shell.yes_no_answer = c.answer;
    EXPECT_EQ(yes_no_check(shell), c.flag) << c.answer;
  }
}

TEST_F(DialogueFixture, RetryOrCancelRetriesOnAnEmptyReplyOnly) {
  console.add_reply("   ");
  missing_data_file_dialogue(shell);
  EXPECT_EQ(console.out,
            "DATA FILE NOT AVAILABLE ON DRIVE INDICATED.\n"
            "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.   \n");
  for (const char* reply : {"X", "x", "Q", "NO"}) {
    console.add_reply(reply);
    EXPECT_THROW(missing_dictionary_dialogue(shell), ReturnToMenu) << reply;
  }
  EXPECT_NE(console.out.find("DICTIONARY FILE NOT FOUND ON DRIVE INDICATED\n"), std::string::npos);
}

TEST_F(DialogueFixture, ExtensionTestSeesAPeriodAnywhere) {
  for (const char* name : {"DATA.TXT", "A.B", "DATA.", "."}) EXPECT_TRUE(has_extension(name)) << name;
  EXPECT_FALSE(has_extension("B:DATA"));
}

TEST_F(DialogueFixture, NoticesAndPrompts) {
  console.add_reply("");
  console.add_reply("");
  extension_notice(shell);
  extension_prompt(shell);
  EXPECT_EQ(console.out,
            "DO NOT USE EXTENSION.\nHIT RETURN TO CONTINUE.\n"
            "DO NOT USE EXTENSION. HIT RETURN TO CONTINUE.\n");
}

TEST_F(DialogueFixture, WriteProtectNoticeOnlyAfterErrorSeventy) {
  trap.last_error = 53;
  write_protect_notice(shell);
  EXPECT_EQ(console.out, "");
  trap.last_error = 70;
  console.add_reply("");
  write_protect_notice(shell);
  EXPECT_EQ(console.out, "DISK TO RECEIVE OUTPUT FILE IS WRITE PROTECTED.\nHIT RETURN TO CONTINUE.\n");
}

}  // namespace
}  // namespace datautil
