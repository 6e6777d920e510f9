// The commands combine and merge beside choices 5 and 6 of the menu given
// the same answers: byte for byte the same output files, the count line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/datautil/command_runs.h"
#include "testsupport/temp_dir.h"

using testsupport::copy_examples;
using testsupport::run_command;
using testsupport::run_menu;
using testsupport::TempDir;
using testsupport::with;

namespace {

// The line of `out` that holds `text`.
std::string line_with(const std::string& out, const std::string& text) {
  // Finds the first occurrence of `text` and widens it both ways to its line, with the line end
  // included. On the first line of `out`, rfind finds no line end and npos + 1 wraps to 0, the
  // start.
  const std::size_t at = out.find(text);
  EXPECT_NE(at, std::string::npos) << out;
  if (at == std::string::npos) return "";
  const std::size_t start = out.rfind('\n', at) + 1;
  return out.substr(start, out.find('\n', at) + 1 - start);
}

// Each case gives one selection twice: as the menu's replies and as the command's --items word. In
// the third case 2:1-3 stands for the three pairs (2,1), (2,2), (2,3), and 1:4,1:4 keeps the
// repeat.
TEST(CombineCommand, WritesTheDataSetThatTheMenuWritesWithTheSameItems) {
  struct Case {
    std::vector<std::string> answers;  // after the three names
    std::vector<std::string> words;
  } cases[] = {
      {{"1"}, {}},
      {{"2", "1", "1", "2", "3", "1", "12", "END"}, {"--items=1:1,2:3,1:12"}},
      {{"2", "2", "1", "2", "2", "2", "3", "1", "4", "1", "4", "END"}, {"--items=2:1-3,1:4,1:4"}},
  };
  for (const auto& c : cases) {
    // A disk for each run, so that neither finds or replaces the other's output.
    TempDir menu_disk, command_disk;
    copy_examples(menu_disk);
    copy_examples(command_disk);
    auto menu = run_menu(menu_disk.path(), "5", with(with({"A:CNTY80", "A:HOUS80", "B:BOTH"}, c.answers), {""}));
    ASSERT_EQ(menu.status, 0) << menu.out;
    auto command = run_command(command_disk.path(), with({"combine", "A:CNTY80", "A:HOUS80", "B:BOTH"}, c.words));
    EXPECT_EQ(command.status, 0) << command.err;
    EXPECT_EQ(command.err, "");
    // The menu's screen also holds prompts and match lines; the command must print the count line
    // and nothing else.
    EXPECT_EQ(command.out, line_with(menu.out, " RECORDS OUTPUT\n"));
    for (const char* file : {"B/BOTH.TXT", "B/BOTH.DCT"}) EXPECT_EQ(command_disk.read(file), menu_disk.read(file)) << file;
  }
}

// The output is read as B/NAMED, the name just as given, with no extension added.
TEST(MergeCommand, WritesTheNamesFileThatTheMenuWrites) {
  TempDir menu_disk, command_disk;
  copy_examples(menu_disk);
  copy_examples(command_disk);
  auto menu = run_menu(menu_disk.path(), "6", {"A:CNTY80", "B:NAMED", "", "A:GEO80", ""});
  ASSERT_EQ(menu.status, 0) << menu.out;
  auto command = run_command(command_disk.path(), {"merge", "A:CNTY80", "B:NAMED", "A:GEO80"});
  EXPECT_EQ(command.status, 0) << command.err;
  EXPECT_EQ(command.err, "");
  EXPECT_EQ(command.out, line_with(menu.out, "NAMES AND CODES ADDED TO "));
  EXPECT_EQ(command_disk.read("B/NAMED"), menu_disk.read("B/NAMED"));
}

}  // namespace
