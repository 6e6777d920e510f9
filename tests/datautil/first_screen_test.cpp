// The first screen of a start in a folder without drive folders, on a
// terminal and in a transcript: the note after the clear and before the
// menu, once; the line on standard error stays.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using testsupport::Process;
using testsupport::TempDir;

namespace {

const std::string kNote = "NO DRIVE FOLDERS HERE. DRIVE A: IS THE FOLDER A OF THE FOLDER DATAUTIL STARTS IN.";
const std::string kErrorLine =
    "datautil: no drive folders here; drive A: is the folder A of the folder datautil starts in\n";

struct Mode {
  const char* name;
  bool terminal;
  std::string clear;
  std::string line_end;
  std::string enter;
};

const Mode kModes[] = {
    {"terminal", true, "\x1b[H\x1b[2J", "\r\n", "\r"},
    {"transcript", false, "\f", "\n", "\n"},
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(FirstScreen, TheNoteComesOnceRightAfterTheFirstClear) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    for (bool with_drive : {false, true}) {
      TempDir folder;
      if (with_drive) folder.mkdir("B");
      Process datautil(DATAUTIL_BIN, {}, folder.path(), {.terminal = mode.terminal});
      // On a terminal, keys typed before raw mode would be echoed by the host.
      ASSERT_TRUE(datautil.wait_for("ENTER NUMBER : ")) << datautil.out;
      datautil.type("0" + mode.enter + mode.enter + "7" + mode.enter);
      EXPECT_EQ(datautil.finish(), 0) << datautil.out;
      const std::string menu = "MASTER MENU" + mode.line_end;
      EXPECT_EQ(count(datautil.out, menu), 2u) << datautil.out;
      if (with_drive) {
        EXPECT_TRUE(datautil.out.starts_with(mode.clear + menu)) << datautil.out;
        EXPECT_EQ(count(datautil.out, kNote), 0u);
        EXPECT_EQ(datautil.err, "");
      } else {
        EXPECT_TRUE(datautil.out.starts_with(mode.clear + kNote + mode.line_end + mode.line_end + menu))
            << datautil.out;
        EXPECT_EQ(count(datautil.out, kNote), 1u);
        EXPECT_EQ(datautil.err, kErrorLine);
      }
    }
  }
}

}  // namespace
