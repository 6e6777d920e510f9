// Choice 6 as a whole process in transcript mode: the merge of area names
// and codes from a geographic reference file, its dialogues and its ends,
// with the names output file compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/datautil/combine_screens.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using namespace combinetest;
using testsupport::as_written;
using testsupport::run_datautil;
using testsupport::TempDir;

namespace {

// Feeds datautil a scripted list of answers, compares its whole standard output with a transcript
// joined from the pieces below, then reads the output file back. An answer stands twice in a test,
// once in the reply list and once in the piece that echoes it, so a changed dialogue step has to
// be changed in both. Pieces that end in kContinue also use up one empty reply. Each test gets its
// own drive folders from the fixture, but several runs inside one test share them, so a file
// written by one run is still there for the next.
const std::string kNotice =
    "\fWARNING : USE THIS FUNCTION ONLY AFTER ALL PARTITIONS AND RECOMBINATIONS\n"
    "HAVE BEEN COMPLETED. OUTPUT FILES PRODUCED BY THIS FUNCTION CANNOT BE\n"
    "USED AS INPUT FOR FURTHER PARTITIONS AND RECOMBINATIONS USING THIS SYSTEM\n" +
    std::string(72, '-') +
    "\n"
    "COPIES OF MATCHING RECORDS FROM THE GEOGRAPHIC REFERENCE FILE WILL BECOME\n"
    "THE FIRST PART OF EACH OUTPUT RECORD. COPIES OF THE DATA RECORDS\n"
    "EXCLUDING THE STATE-COUNTY CODES WILL BECOME THE SECOND PART OF EACH\n";

// The last line of the notice belongs to this piece, not to kNotice, because it is shown again
// each time the data file question is repeated, while the rest of the notice is shown once per
// request.
std::string data_file(const std::string& reply) {
  return "OUTPUT RECORD.\n\n" + answered("ENTER NAME OF DATA FILE : ", reply);
}
std::string output_file(const std::string& reply) { return answered("ENTER NAME OF OUTPUT FILE : ", reply); }
// Takes one empty reply, between the output name and the reference name. It is shown once: asking
// again for the reference file does not bring it back.
const std::string kSwap =
    "INSERT DISK CONTAINING GEOGRAPHIC REFERENCE FILE INTO DRIVE A.\n" + answered("HIT RETURN WHEN READY.", "");
std::string reference_file(const std::string& reply) {
  return answered("ENTER NAME OF GEOGRAPHIC REFERENCE FILE : ", reply);
}
const std::string kExtensionNotice = "DO NOT USE EXTENSION.\n" + kContinue;
const std::string kReferenceNotFound = "FILE NOT FOUND ON DRIVE INDICATED.\n" + kContinue;

// The screen from the menu choice to the first "MATCH " line.
std::string opening(const std::string& data, const std::string& output, const std::string& reference) {
  return choice("6") + kNotice + data_file(data) + output_file(output) + kSwap + reference_file(reference);
}
// The number counts matches from 1, not records of either file, and the code is the one from the
// data file. An empty code leaves a line that ends in a blank, "MATCH  1 ".
std::string matches(const std::vector<std::string>& codes) {
  std::string s;
  for (std::size_t k = 0; k < codes.size(); ++k) s += "MATCH  " + std::to_string(k + 1) + " " + codes[k] + "\n";
  return s;
}
std::string added(int count) {
  return "NAMES AND CODES ADDED TO  " + std::to_string(count) + "  RECORDS\n" + kContinue;
}
// Takes the place of added() when the reference file runs out first. The MATCH lines shown up to
// then stay in the transcript.
const std::string kReferenceEnded =
    "ERROR. EOF ON GEOREF FILE WITH RECORDS REMAINING ON DATA FILE.\nOUTPUT FILE DELETED.\n" + kContinue;

// Drive folders A and B with a small pair of matching files, and a shortcut for tests that bring
// their own records.
struct NamesMerge : ::testing::Test {
  TempDir disk;
  void SetUp() override {
    disk.mkdir("A");
    disk.mkdir("B");
    disk.write("B/POP.TXT", as_written("01001, 0 , 32259 \n01003, 0 , 78556 \n01005, 0 , 24756 \n"));
    // 01002 and 01004 have no data record, so a run over POP has to pass over them.
    disk.write("A/GEO.TXT", as_written("01001,AUTAUGA\n01002,NONE\n01003,BALDWIN\n01004,NONE\n01005,BARBOUR\n"));
  }
  // Runs the request with the data file B:DATA holding `records`, the
  // reference file A:REF holding `reference` and the output B:NAMED.
  testsupport::RunResult merge(const std::string& records, const std::string& reference) {
    // Overwrites both input files on each call but leaves B/NAMED alone, so a second call in the
    // same test starts with the output of the first. The first empty reply answers the disk
    // prompt, the second the closing notice, and 7 ends the program at the master menu.
    disk.write("B/DATA.TXT", as_written(records));
    disk.write("A/REF.TXT", as_written(reference));
    return run_datautil(disk.path(), {"6", "B:DATA", "B:NAMED", "", "A:REF", "", "7"});
  }
  std::string opened() { return opening("B:DATA", "B:NAMED", "A:REF"); }
};

TEST_F(NamesMerge, ReferenceRecordsOfOtherAreasAreSkipped) {
  auto r = run_datautil(disk.path(), {"6", "B:POP", "B:NAMED", "", "A:GEO", "", "7"});
  EXPECT_EQ(r.out, opening("B:POP", "B:NAMED", "A:GEO") + matches({"01001", "01003", "01005"}) + added(3) + kEnd);
  EXPECT_EQ(r.status, 0);
  // A named record is the whole reference record followed by the data record from the end of its
  // code: "01001,AUTAUGA" and ", 0 , 32259 ".
  EXPECT_EQ(disk.read("B/NAMED"),
            as_written("01001,AUTAUGA, 0 , 32259 \n01003,BALDWIN, 0 , 78556 \n01005,BARBOUR, 0 , 24756 \n"));
}

// A match uses up its reference record. In the second run ONLY serves the first 01001, 01003 does
// not match the second one, and the reference file ends with that data record still waiting.
TEST_F(NamesMerge, ADuplicateDataCodeNeedsTwoReferenceRecords) {
  const std::string records = "01001, 0 , 1 \n01001, 0 , 2 \n";
  auto r = merge(records, "01001,FIRST\n01001,SECOND\n");
  EXPECT_EQ(r.out, opened() + matches({"01001", "01001"}) + added(2) + kEnd);
  EXPECT_EQ(disk.read("B/NAMED"), as_written("01001,FIRST, 0 , 1 \n01001,SECOND, 0 , 2 \n"));

  // The failed run's output never takes the name: the earlier file keeps it.
  r = merge(records, "01001,ONLY\n01003,NEXT\n");
  EXPECT_EQ(r.out, opened() + matches({"01001"}) + kReferenceEnded + kEnd);
  EXPECT_EQ(disk.read("B/NAMED"), as_written("01001,FIRST, 0 , 1 \n01001,SECOND, 0 , 2 \n"));
}

TEST_F(NamesMerge, ReferenceRecordsMatchByTheCodesLengthOnly) {
  // 0100 is shorter than the code and never matches; 010010 begins with it.
  auto r = merge("01001, 0 , 1 \n0100, 0 , 2 \n", "0100\n010010,A PLACE\n0100X,SHORTER CODE\n");
  EXPECT_EQ(r.out, opened() + matches({"01001", "0100"}) + added(2) + kEnd);
  // The output starts with the reference record's own code, 010010, although the MATCH line shows
  // the data code 01001.
  EXPECT_EQ(disk.read("B/NAMED"), as_written("010010,A PLACE, 0 , 1 \n0100X,SHORTER CODE, 0 , 2 \n"));
}

// The reference file is read forward only, so a record passed over in the search for one code is
// gone for the next. In the first case the search for 01003 reads past 01005, and the data record
// 01005 never gets its turn.
TEST_F(NamesMerge, AMissingCodeRunsTheReferenceFileToItsEnd) {
  struct Case {
    std::string reference;
    std::vector<std::string> matched_first;
  } cases[] = {
      {"01001,A\n01005,C\n", {"01001"}},           // 01003 missing
      {"01003,B\n01001,A\n01005,C\n", {"01001"}},  // out of order
      {"01001,A\n01003,B\n", {"01001", "01003"}},   // ends with data records left
      {"", {}},
  };
  for (const auto& c : cases) {
    auto r = merge("01001, 0 , 1 \n01003, 0 , 2 \n01005, 0 , 3 \n", c.reference);
    EXPECT_EQ(r.out, opened() + matches(c.matched_first) + kReferenceEnded + kEnd) << c.reference;
    // No case here succeeds, so there is no earlier output that could account for a B/NAMED.
    EXPECT_FALSE(disk.exists("B/NAMED")) << c.reference;
  }
}

// The end of the reference file is an error only while data records remain. The last reference
// line also has no line end and still counts as a record.
TEST_F(NamesMerge, AReferenceFileEndingWithTheLastMatchEndsNormally) {
  auto r = merge("01001, 0 , 1 \n01005, 0 , 3 \n", "01001,A\n01003,B\n01005,C");
  EXPECT_EQ(r.out, opened() + matches({"01001", "01005"}) + added(2) + kEnd);
  EXPECT_EQ(disk.read("B/NAMED"), as_written("01001,A, 0 , 1 \n01005,C, 0 , 3 \n"));
}

TEST_F(NamesMerge, RecordsWithoutACodeOrWithoutAComma) {
  // A leading comma: an empty code that matches at once, before any
  // reference record is read. No comma: the whole line is the code and the
  // named record is the reference record alone.
  auto r = merge(", 0 , 1 \n01003\n01005, 0 , 3 \n", "01003,B\n01005,C\n");
  EXPECT_EQ(r.out, opened() + matches({"", "01003", "01005"}) + added(3) + kEnd);
  // The single blank at the start stands where the reference record would be, since none had been
  // read when the empty code matched.
  EXPECT_EQ(disk.read("B/NAMED"), as_written(" , 0 , 1 \n01003,B\n01005,C, 0 , 3 \n"));
}

TEST_F(NamesMerge, AnEmptyDataFileGivesAnEmptyOutput) {
  // Lines holding nothing but blanks or tabs are not records, so both inputs count 0, and the
  // output file is still made.
  for (const std::string records : {"", "\n \n\t\n"}) {
    auto r = merge(records, "01001,A\n");
    EXPECT_EQ(r.out, opened() + added(0) + kEnd);
    EXPECT_EQ(disk.read("B/NAMED"), as_written(""));
  }
}

TEST_F(NamesMerge, RecordsOfAnyLengthAreReadWhole) {
  std::string record = "01001";
  // Each round adds 17 characters, so the data record has 5 + 40 * 17 = 685 and the reference
  // record 306. Dropping the five of the code gives a named record of 306 + 680 = 986.
  for (int k = 0; k < 40; ++k) record += ", 0 , 1234567890 ";
  const std::string reference = "01001," + std::string(300, 'N');
  auto r = merge(record + "\n", reference + "\n");
  EXPECT_EQ(r.out, opened() + matches({"01001"}) + added(1) + kEnd);
  EXPECT_EQ(disk.read("B/NAMED"), as_written(reference + record.substr(5) + "\n"));
}

TEST_F(NamesMerge, TheDataFileIsAskedAgainOrTheRequestCancelled) {
  // The empty replies differ in meaning: the one after POP.TXT continues, the one after NONE asks
  // again, the next is itself an empty file name, refused with error 52, and the last asks again.
  // In the second request X cancels and returns to the master menu.
  auto r = run_datautil(disk.path(), {"6", "POP.TXT", "", "NONE", "", "", "", "B:POP", "B:NAMED", "", "A:GEO", "",
                                      "6", "NONE", "X", "7"});
  EXPECT_EQ(r.out, choice("6") + kNotice + data_file("POP.TXT") + kExtensionNotice + data_file("NONE") +
                       error_line(53) + missing_data_file() + data_file("") + error_line(52) + missing_data_file() +
                       data_file("B:POP") + output_file("B:NAMED") + kSwap + reference_file("A:GEO") +
                       matches({"01001", "01003", "01005"}) + added(3) + choice("6") + kNotice + data_file("NONE") +
                       error_line(53) + missing_data_file("X") + kEnd);
}

TEST_F(NamesMerge, TheOutputIsNamedAsTypedAndNeverTheDataFile) {
  disk.write("B/ABCDEFGH.TXT", disk.read("B/POP.TXT"));
  const std::string input = disk.read("B/ABCDEFGH.TXT");
  // A name without a dot is split after eight characters, so B:ABCDEFGHTXT means ABCDEFGH.TXT, the
  // data file itself, in either case of letters. By the same rule COUNTYNAMES becomes
  // COUNTYNA.MES. The refusal of the data file's name takes no reply.
  auto r = run_datautil(disk.path(), {"6", "B:ABCDEFGH", "B:NAMED.TXT", "", "", "B:ABCDEFGHTXT", "B:abcdefghtxt",
                                      "B:COUNTYNAMES", "", "A:GEO", "", "7"});
  EXPECT_EQ(r.out, choice("6") + kNotice + data_file("B:ABCDEFGH") + output_file("B:NAMED.TXT") + kExtensionNotice +
                       output_file("") + error_line(52) + output_file("B:ABCDEFGHTXT") + kMustDiffer +
                       output_file("B:abcdefghtxt") + kMustDiffer + output_file("B:COUNTYNAMES") + kSwap +
                       reference_file("A:GEO") + matches({"01001", "01003", "01005"}) + added(3) + kEnd);
  EXPECT_EQ(disk.read("B/ABCDEFGH.TXT"), input);
  EXPECT_EQ(disk.read("B/COUNTYNA.MES"),
            as_written("01001,AUTAUGA, 0 , 32259 \n01003,BALDWIN, 0 , 78556 \n01005,BARBOUR, 0 , 24756 \n"));
}

TEST_F(NamesMerge, TheReferenceFileIsAskedUntilOneOpens) {
  // The output A:NAMEDOUTTXT stands for NAMEDOUT.TXT, which is also what the reference name
  // A:NAMEDOUT leads to, so that name is refused as equal to the output. The notices for an
  // extension and for a missing file each take an empty reply; this refusal takes none.
  auto r = run_datautil(disk.path(), {"6", "B:POP", "A:NAMEDOUTTXT", "", "A:GEO.TXT", "", "A:NOGEO", "", "", "",
                                      "A:NAMEDOUT", "A:GEO", "", "7"});
  EXPECT_EQ(r.out, opening("B:POP", "A:NAMEDOUTTXT", "A:GEO.TXT") + kExtensionNotice + reference_file("A:NOGEO") +
                       error_line(53) + kReferenceNotFound + reference_file("") + error_line(52) +
                       kReferenceNotFound + reference_file("A:NAMEDOUT") + kMustDiffer + reference_file("A:GEO") +
                       matches({"01001", "01003", "01005"}) + added(3) + kEnd);
  EXPECT_EQ(disk.read("A/NAMEDOUT.TXT"),
            as_written("01001,AUTAUGA, 0 , 32259 \n01003,BALDWIN, 0 , 78556 \n01005,BARBOUR, 0 , 24756 \n"));
}

}  // namespace
