// The commands files and dict beside choices 1 and 2 of the menu given the
// same answers: the same names in the same order, the same numbered lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/datautil/command_runs.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::between;
using testsupport::run_command;
using testsupport::run_datautil;
using testsupport::TempDir;

namespace {

// The menu's listing of a drive, six names a line, as one name a line
// with the drive before each: "CNTY80  .TXT " as "A:CNTY80.TXT".
std::string one_a_line(const std::string& listing, const std::string& drive) {
  std::string out;
  std::size_t pos = 0;
  // A name takes 13 characters: 8 for the name, the dot, 3 for the extension and a blank. Only the
  // first 12 are needed, so a last name without its blank is still read.
  while (pos + 12 <= listing.size()) {
    if (listing[pos] == '\n') {
      ++pos;
      continue;
    }
    std::string name = listing.substr(pos, 8);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string ext = listing.substr(pos + 9, 3);
    // For an extension of three blanks the search gives npos, and npos + 1 wraps to 0, so
    // everything is erased. The line below then leaves out the dot: NOTES becomes "A:NOTES".
    ext.erase(ext.find_last_not_of(' ') + 1);
    out += drive + ":" + name + (ext.empty() ? "" : "." + ext) + "\n";
    pos += 13;
  }
  return out;
}

TEST(FilesCommand, ListsTheNamesThatTheMenuListsForTheSameDrives) {
  TempDir disk;
  // The names are in mixed case and out of order, so that case and sorting are both put to the
  // test.
  for (const char* name : {"CNTY80.TXT", "CNTY80.DCT", "pop80.txt", "POP80.DCT", "city80.dct", "CITY80.TXT",
                           "SPEC1.SPC", "NOTES"})
    disk.write(std::string("A/") + name, "x");
  disk.write("B/README", "x");
  disk.write("B/COUNTYNA.MES", "x");
  disk.write("B/LONGERNAME.TXT", "x");  // not an 8 + 3 name: never shown
  const std::string prompt = "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : ";
  struct Case {
    std::vector<std::string> words;
    std::string reply;
  } cases[] = {{{"A"}, "A"}, {{"b"}, "b"}, {{"ba"}, "ba"}, {{"a b"}, "a b"}, {{}, "AB"}};
  // The words go to the command and the reply to the menu. "ba" still lists A before B, a reply
  // with a blank in it counts for both drives, and no words at all equals "AB".
  for (const auto& c : cases) {
    auto menu = run_datautil(disk.path(), {"1", c.reply, "", "7"});
    const std::string listed = between(menu.out, prompt + c.reply + "\n", "HIT RETURN TO CONTINUE?");
    // The listing of A, an empty line, the listing of B, an empty line.
    std::string expected;
    // The first empty line ends the listing of A when A is asked for. The + 1 keeps the line end
    // of its last line; the + 2 further down steps over both line ends to the listing of B.
    std::size_t split = listed.find("\n\n");
    const bool a = c.reply.find_first_of("Aa") != std::string::npos;
    const bool b = c.reply.find_first_of("Bb") != std::string::npos;
    if (a) expected += one_a_line(listed.substr(0, split + 1), "A");
    if (b) expected += one_a_line(a ? listed.substr(split + 2) : listed, "B");
    std::vector<std::string> args = {"files"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    auto command = run_command(disk.path(), args);
    EXPECT_EQ(command.out, expected) << c.reply;
    EXPECT_EQ(command.status, 0) << c.reply;
    EXPECT_EQ(command.err, "");
  }
  // A check against fixed text, since the comparison above would pass if menu and command went
  // wrong in the same way. Two lines of 13 characters make 26; city80.dct is shown in capitals.
  EXPECT_EQ(run_command(disk.path(), {"files", "A"}).out.substr(0, 26), "A:CITY80.DCT\nA:CITY80.TXT\n");
}

TEST(FilesCommand, AnEmptyDriveIsReportedAfterTheOtherIsListed) {
  TempDir disk;
  disk.mkdir("A");
  disk.write("B/ONE.TXT", "x");
  auto r = run_command(disk.path(), {"files"});
  // The empty drive A does not stop the listing of B; it only adds a line on standard error and
  // makes the status 1.
  EXPECT_EQ(r.out, "B:ONE.TXT\n");
  EXPECT_EQ(r.err, "datautil: drive A: no files\n");
  EXPECT_EQ(r.status, 1);
  disk.write("B/ONE.TXT", "x");
  // Takes away the file but leaves the folder, so both drives exist and are empty, and one message
  // covers the two.
  std::filesystem::remove(disk / "B/ONE.TXT");
  r = run_command(disk.path(), {"files", "ab"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "datautil: drives A and B: no files\n");
}

TEST(DictCommand, PrintsTheNumberedLinesOfTheMenuListing) {
  TempDir disk;
  std::string forty;
  for (int k = 1; k <= 40; ++k) forty += "ITEM " + std::to_string(k) + "\n";
  // The cases are plain names, no names, numbers of two digits, and long lines. A number and its
  // blanks take 4 columns, so a name of 76 characters fills 80 and one of 77 goes one over. The
  // last dictionary also ends with an empty name.
  const std::string dictionaries[] = {
      "TOTAL POPULATION\nHOUSEHOLDS, 1980\n  MEDIAN AGE\n",
      "",
      forty,
      std::string(76, 'F') + "\n" + std::string(77, 'M') + "\n" + std::string(200, 'W') + "\n\n",
  };
  for (const std::string& names : dictionaries) {
    disk.write("B/pop.dct", as_written(names));
    auto menu = run_datautil(disk.path(), {"2", "b:Pop", "", "7"});
    // The menu frames the names with a rule of 38 dashes above and one of 37 below; only what lies
    // between must equal the command's output.
    const std::string listed = between(menu.out, "DATA DICTIONARY FOR FILE : b:Pop\n" + std::string(38, '-') + "\n",
                                        std::string(37, '-') + "\nHIT RETURN TO CONTINUE\n");
    auto command = run_command(disk.path(), {"dict", "b:Pop"});
    EXPECT_EQ(command.out, listed);
    EXPECT_EQ(command.status, 0);
    EXPECT_EQ(command.err, "");
  }
}

TEST(DictCommand, WhatTheDialogueWouldRetryEndsTheCommand) {
  TempDir disk;
  disk.write("A/POP80.DCT", as_written("TOTAL POPULATION\n"));
  disk.write("A/ONLY.TXT", as_written("01001, 0 , 1 \n"));
  // Where the menu would ask again, the command has nobody to ask: it prints one line with the
  // name as typed and ends with 1. ONLY has a data file but no dictionary, and the dictionary is
  // what the message is about.
  struct Case {
    std::string name, err;
  } cases[] = {{"A:ONLY", "datautil: A:ONLY: dictionary not found\n"},
               {"A:POP80.DCT", "datautil: A:POP80.DCT: a data set name takes no extension\n"},
               {"A:POP/80", "datautil: A:POP/80: not a valid file name\n"},
               {"", "datautil: : not a valid file name\n"}};
  for (const auto& c : cases) {
    auto r = run_command(disk.path(), {"dict", c.name});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(DictCommand, WithoutDriveFoldersTheCurrentDriveServesWithoutANote) {
  TempDir disk;
  // Written straight into the start folder, with no folder A beside it, so that folder itself has
  // to serve as the drive.
  disk.write("POP.DCT", as_written("TOTAL\n"));
  auto r = run_command(disk.path(), {"dict", "POP"});
  EXPECT_EQ(r.out, " 1  TOTAL\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(DictCommand, OnATerminalTheCommandLeavesTheTerminalAsItIs) {
  TempDir disk;
  disk.write("A/POP.DCT", as_written("TOTAL\nHOUSEHOLDS\n"));
  testsupport::StartOptions options;
  // Output goes to a terminal instead of a pipe. The terminal turns each line end into CR LF,
  // which is why \r\n is expected below.
  options.terminal = true;
  testsupport::Process process(DATAUTIL_BIN, {"dict", "A:POP"}, disk.path(), options);
  EXPECT_EQ(process.finish(), 0);
  // The terminal's own line ends (no raw mode), no clear, no prompt.
  EXPECT_EQ(process.out, " 1  TOTAL\r\n 2  HOUSEHOLDS\r\n");
  EXPECT_EQ(process.err, "");
}

}  // namespace
