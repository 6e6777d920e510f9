/*
 * Checks the wording, the line breaks and the waits of the file dialogues by queuing a reply for
 * each prompt and comparing the whole screen text.
 */
#include "datautil/dataset/file_dialogues.h"

#include <gtest/gtest.h>

#include "datautil/files/control.h"
#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

using FileDialogueFixture = ShellFixture;

TEST_F(FileDialogueFixture, MissingFilesRetryOrCancel) {
  console.add_reply("");
  missing_data_file_dialogue(shell);
  EXPECT_EQ(console.out,
            "DATA FILE NOT AVAILABLE ON DRIVE INDICATED.\n"
            "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.\n");
  console.out.clear();
  console.add_reply("X");
  // Cancelling does not return to the caller. The X is echoed right behind the prompt, on the same
  // line.
  EXPECT_THROW(missing_dictionary_dialogue(shell), ReturnToMenu);
  EXPECT_EQ(console.out,
            "DICTIONARY FILE NOT FOUND ON DRIVE INDICATED\n"
            "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.X\n");
}

TEST_F(FileDialogueFixture, ExtensionTestSeesAPeriodAnywhere) {
  for (const char* name : {"DATA.TXT", "A.B", "DATA.", "."}) EXPECT_TRUE(has_extension(name)) << name;
  // A drive letter with its colon is no extension.
  EXPECT_FALSE(has_extension("B:DATA"));
}

TEST_F(FileDialogueFixture, NoticesAndPrompts) {
  // One reply for each of the two calls, as both wait for the Enter key.
  console.add_reply("");
  console.add_reply("");
  extension_notice(shell);
  extension_prompt(shell);
  EXPECT_EQ(console.out,
            "DO NOT USE EXTENSION.\nHIT RETURN TO CONTINUE.\n"
            "DO NOT USE EXTENSION. HIT RETURN TO CONTINUE.\n");
}

TEST_F(FileDialogueFixture, WriteProtectNoticeOnlyAfterErrorSeventy) {
  // No reply is queued yet, because this code must neither print nor wait.
  write_protect_notice(shell, kFileNotFound);
  EXPECT_EQ(console.out, "");
  console.add_reply("");
  write_protect_notice(shell, kDiskWriteProtect);
  EXPECT_EQ(console.out, "DISK TO RECEIVE OUTPUT FILE IS WRITE PROTECTED.\nHIT RETURN TO CONTINUE.\n");
}

}  // namespace
}  // namespace datautil
