// The commands list and subset beside choices 3 and 4 of the menu given the
// same answers: the same listing on standard output, byte for byte the same
// data file and dictionary.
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

// The answers after the input (and output) name, and the command's words
// for the same selection.
struct Selection {
  std::vector<std::string> answers;
  std::vector<std::string> words;
};

// Records and items, as the record subset dialogue takes them: the
// specification menu's choice 5 (enter), 3 (load) and 1 (use), then the item
// questions.
const Selection kSelections[] = {
    {{"N", "N"}, {}},
    {{"Y", "5", "04001-04007", "08001-08007", "END", "", "1", "N"}, {"--codes=04001-04007,08001-08007"}},
    {{"Y", "5", "01001", "04001 - 04007", "04013", "END", "", "1", "N"}, {"--codes=01001,04001 - 04007,04013"}},
    {{"Y", "5", "04???", "", "1", "N"}, {"--codes=04???"}},
    {{"Y", "5", "??000", "", "1", "N"}, {"--codes=??000"}},
    {{"Y", "3", "A:WEST.SPC", "", "1", "N"}, {"--spec=A:WEST.SPC"}},
    {{"N", "Y", "1", "8", "10", "11", "12", "END"}, {"--items=1,8,10-12"}},
    {{"N", "Y", "3", "1", "3", "END"}, {"--items=3,1,3"}},
    {{"Y", "3", "A:WEST.SPC", "", "1", "Y", "12", "2", "END"}, {"--spec=A:WEST.SPC", "--items=12,2"}},
};

std::string shown(const Selection& s) {
  std::string text;
  for (const auto& w : s.words) text += w + " ";
  return text;
}

TEST(SubsetCommand, WritesTheDataSetThatTheMenuWritesWithTheSameAnswers) {
  for (const Selection& s : kSelections) {
    TempDir menu_disk, command_disk;
    copy_examples(menu_disk);
    copy_examples(command_disk);
    auto menu = run_menu(menu_disk.path(), "4", with(with({"A:CNTY80", "B:OUT"}, s.answers), {""}));
    ASSERT_EQ(menu.status, 0) << menu.out;
    auto command = run_command(command_disk.path(), with({"subset", "A:CNTY80", "B:OUT"}, s.words));
    EXPECT_EQ(command.status, 0) << shown(s);
    EXPECT_EQ(command.err, "") << shown(s);
    for (const char* file : {"B/OUT.TXT", "B/OUT.DCT"})
      EXPECT_EQ(command_disk.read(file), menu_disk.read(file)) << file << " " << shown(s);
    // The count line alone, as the menu shows it.
    const std::size_t count = menu.out.find(" RECORDS PLACED IN OUTPUT FILE : B:OUT.TXT\n");
    ASSERT_NE(count, std::string::npos);
    const std::size_t line = menu.out.rfind('\n', count) + 1;
    EXPECT_EQ(command.out, menu.out.substr(line, menu.out.find('\n', count) + 1 - line)) << shown(s);
  }
}

// The listing from its heading to its count line.
std::string listing(const std::string& out) {
  const std::size_t start = out.find("  ID   ");
  const std::string end = " RECORDS LISTED\n";
  const std::size_t stop = out.find(end, start);
  EXPECT_NE(stop, std::string::npos) << out;
  return start == std::string::npos ? "" : out.substr(start, stop + end.size() - start);
}

TEST(ListCommand, PrintsTheListingThatTheMenuShowsWithTheSameAnswers) {
  TempDir disk;
  copy_examples(disk);
  for (Selection s : kSelections) {
    // All twelve items get the listing's notice that it shows six.
    bool all_items = true;
    for (const auto& w : s.words) all_items = all_items && w.rfind("--items", 0) != 0;
    if (all_items) s.answers.push_back("");
    auto menu = run_menu(disk.path(), "3", with(with({"A:CNTY80"}, s.answers), {""}));
    ASSERT_EQ(menu.status, 0) << menu.out;
    auto command = run_command(disk.path(), with({"list", "A:CNTY80"}, s.words));
    EXPECT_EQ(command.out, listing(menu.out)) << shown(s);
    EXPECT_EQ(command.status, 0) << shown(s);
    EXPECT_EQ(command.err, "") << shown(s);
  }
}

TEST(RecordCommands, WithoutASelectionTakeEveryRecordAsAMenuSpecificationOfEveryCodeDoes) {
  TempDir disk;
  disk.mkdir("B");
  // Codes above the menu's default of a "no" (00000 to 56045), of five and
  // six characters and not all digits, in code order.
  const char* const codes[] = {"01001", "56045", "560450", "56046", "99999", "999990", "AB"};
  std::string data;
  for (const char* code : codes) data += std::string(code) + ", 0 , 1 \n";
  disk.write("A/HIGH.TXT", testsupport::as_written(data));
  disk.write("A/HIGH.DCT", testsupport::as_written("POP\n"));
  const std::vector<std::string> every_code = {"Y", "5", "00000-ZZZZZ", "END", "", "1", "N"};

  auto subset = run_command(disk.path(), {"subset", "A:HIGH", "B:OUT"});
  EXPECT_EQ(subset.status, 0) << subset.err;
  EXPECT_EQ(subset.out, " 7  RECORDS PLACED IN OUTPUT FILE : B:OUT.TXT\n");
  EXPECT_EQ(disk.read("B/OUT.TXT"), disk.read("A/HIGH.TXT"));
  run_menu(disk.path(), "4", with(with({"A:HIGH", "B:MENU"}, every_code), {""}));
  for (const char* ext : {".TXT", ".DCT"})
    EXPECT_EQ(disk.read(std::string("B/OUT") + ext), disk.read(std::string("B/MENU") + ext)) << ext;

  auto list = run_command(disk.path(), {"list", "A:HIGH"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_TRUE(list.out.ends_with(" 7  RECORDS LISTED\n")) << list.out;
  EXPECT_EQ(list.out, listing(run_menu(disk.path(), "3", with(with({"A:HIGH"}, every_code), {""})).out));

  // The menu's "no" keeps its default.
  auto menu_no = run_menu(disk.path(), "3", {"A:HIGH", "N", "N", ""});
  EXPECT_TRUE(listing(menu_no.out).ends_with(" 2  RECORDS LISTED\n")) << menu_no.out;
}

TEST(RecordCommands, ADataFileOutOfOrderIsAWarningAfterTheOutputWithStatusThree) {
  TempDir disk;
  disk.mkdir("B");
  // 01003 comes after 01005: the take of 01004-01009 ends there.
  disk.write("ODD.DCT", testsupport::as_written("A\n"));
  disk.write("ODD.TXT", testsupport::as_written("01001, 0 , 1 \n01005, 0 , 1 \n01003, 0 , 1 \n01007, 0 , 1 \n"));
  struct Case {
    std::vector<std::string> words;
    const char* out_ends;
  };
  const Case cases[] = {
      {{"list", "ODD", "--codes=01004-01009"}, " 1  RECORDS LISTED\n"},
      {{"subset", "ODD", "B:OUT", "--codes=01004-01009"}, " 1  RECORDS PLACED IN OUTPUT FILE : B:OUT.TXT\n"},
      {{"export", "ODD", "--codes=01004-01009"}, "01005,1\n"},
  };
  for (const Case& c : cases) {
    auto r = run_command(disk.path(), c.words);
    EXPECT_EQ(r.status, 3) << c.words[0];
    EXPECT_TRUE(r.out.ends_with(c.out_ends)) << c.words[0] << ": " << r.out;
    EXPECT_EQ(r.err, "datautil: warning: ODD: data file not in ascending sequence; records may have been missed\n")
        << c.words[0];
  }
  EXPECT_TRUE(disk.exists("B/OUT.DCT"));
}

TEST(SubsetCommand, RunsOnTheSampleDrivesFromAnyFolder) {
  TempDir disk;
  disk.mkdir("samples");
  copy_examples(disk);
  std::filesystem::rename(disk / "A", disk / "samples/A");
  std::filesystem::rename(disk / "B", disk / "samples/B");
  disk.mkdir("elsewhere");
  auto r = run_command(disk / "elsewhere", {"-C", disk / "samples", "subset", "A:CNTY80", "B:WEST", "--spec=A:WEST.SPC"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, " 8  RECORDS PLACED IN OUTPUT FILE : B:WEST.TXT\n");
  EXPECT_TRUE(disk.exists("samples/B/WEST.DCT"));
  EXPECT_FALSE(disk.exists("elsewhere/B"));
}

}  // namespace
