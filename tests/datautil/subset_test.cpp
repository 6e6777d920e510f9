// Choice 4 as a whole process in transcript mode: the output data set of a
// subset, item selection, and a subset read back by choices 2, 3 and 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/datautil/subset_screens.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

using namespace subsettest;
using testsupport::run_datautil;
using testsupport::TempDir;

namespace {

std::string placed(int count, const std::string& file) {
  return count_line(count, " RECORDS PLACED IN OUTPUT FILE : " + file) + kContinue;
}
std::string selected(const std::vector<std::string>& codes) {
  std::string out = "\n";
  for (const auto& c : codes) out += c + " SELECTED\n";
  return out;
}

// The POP records of `codes` as written with the pairs of items `items`.
std::string pop_written(const std::vector<std::string>& codes, const std::vector<int>& items) {
  std::string text;
  for (const auto& code : codes) {
    for (const auto& r : kPopRecords) {
      if (r.code != code) continue;
      // The pairs as written: split the fields at the commas.
      std::vector<std::string> fields;
      std::size_t start = 0;
      for (std::size_t comma; (comma = r.fields.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(r.fields.substr(start, comma - start));
      fields.push_back(r.fields.substr(start));
      text += code + ",";
      for (std::size_t k = 0; k < items.size(); ++k) {
        auto i = static_cast<std::size_t>(items[k] - 1) * 2;
        text += (k ? "," : "") + fields[i] + "," + fields[i + 1];
      }
      text += "\n";
    }
  }
  return text;
}

struct Subset : ::testing::Test {
  TempDir disk;
  void SetUp() override { put_pop(disk); }
};

TEST_F(Subset, WritesTheChosenItemsInTheirOrderAndTheirNames) {
  std::vector<std::string> replies{"4", "POP", "OUT", "YES"};
  add(replies, entering({"01001-01003", "02001"}));
  add(replies, {"1", "Y", "3", "1", "3", "END", "", "7"});
  auto r = run_datautil(disk.path(), replies);
  EXPECT_EQ(r.out, menu_choice("4") + opened("POP", 3) + output_named("OUT") + records_question("YES") +
                       entered({"01001-01003", "02001"}) + spec_menu("1") + "\n" + items_question("Y") +
                       item_number(3, "3") + item_number(3, "1") + item_number(3, "3") + item_number(3, "END") +
                       selected({"01001", "010010", "01003", "02001"}) + placed(4, "OUT.TXT") + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(pop_written({"01001", "010010", "01003", "02001"}, {3, 1, 3})));
  EXPECT_EQ(disk.read("OUT.DCT"), as_written("INCOME\nPOPULATION\nINCOME\n"));
  // A negative value keeps its "-" in place of the blank.
  EXPECT_NE(pop_written({"01005"}, {3}).find("01005, 0 ,-25000 \n"), std::string::npos);
}

TEST_F(Subset, TheDefaultSpecificationAgainstSixCharacterCodes) {
  auto r = run_datautil(disk.path(), {"4", "POP", "OUT", "N", "N", "", "7"});
  std::vector<std::string> taken = {"00000", "01000", "01001", "010010", "01003", "01005",
                                    "01006", "02000", "02001", "560449", "56045"};
  EXPECT_EQ(r.out, menu_choice("4") + opened("POP", 3) + output_named("OUT") + records_question("N") + kAllItems +
                       selected(taken) + placed(11, "OUT.TXT") + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(pop_written(taken, {1, 2, 3})));
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(kPopDictionary));
}

TEST_F(Subset, LeavingAtTheSpecificationMenuLeavesAnEmptyDataFileAndNoDictionary) {
  auto r = run_datautil(disk.path(), {"4", "POP", "OUT", "Y", "6", "7"});
  EXPECT_EQ(r.out, menu_choice("4") + opened("POP", 3) + output_named("OUT") + records_question("Y") +
                       spec_menu("6") + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(""));
  EXPECT_FALSE(disk.exists("OUT.DCT"));
}

TEST_F(Subset, NoRecordTakenStillWritesTheDictionary) {
  std::vector<std::string> replies{"4", "POP", "OUT", "Y"};
  add(replies, entering({"70000-80000"}));
  add(replies, {"1", "y", "2", "e", "", "7"});
  auto r = run_datautil(disk.path(), replies);
  EXPECT_EQ(r.out, menu_choice("4") + opened("POP", 3) + output_named("OUT") + records_question("Y") +
                       entered({"70000-80000"}) + spec_menu("1") + "\n" + items_question("y") +
                       item_number(3, "2") + item_number(3, "e") + selected({}) + placed(0, "OUT.TXT") + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(""));
  EXPECT_EQ(disk.read("OUT.DCT"), as_written("AREA\n"));
}

TEST_F(Subset, ItemNumbersAreCheckedAndTheListEndsAtAnE) {
  std::vector<std::string> replies{"4", "POP", "OUT", "N", "", "", "X", "", "yes"};
  add(replies, {"0", "", "4", "", "3 4", "", "-1", "", "2", "1E", "", "7"});
  auto r = run_datautil(disk.path(), replies);
  EXPECT_EQ(r.out, menu_choice("4") + opened("POP", 3) + output_named("OUT") + records_question("N") + "\n" +
                       items_question("") + kInputError + items_question("X") + kInputError + items_question("yes") +
                       item_number(3, "0") + kInputError + item_number(3, "4") + kInputError +
                       item_number(3, "3 4") + kInputError + item_number(3, "-1") + kInputError +
                       item_number(3, "2") + item_number(3, "1E") +
                       selected({"00000", "01000", "01001", "010010", "01003", "01005", "01006", "02000", "02001",
                                 "560449", "56045"}) +
                       placed(11, "OUT.TXT") + kEnd);
  EXPECT_EQ(disk.read("OUT.DCT"), as_written("AREA\n"));
}

TEST_F(Subset, AYesFollowedByTheEndTakesAllItems) {
  auto r = run_datautil(disk.path(), {"4", "POP", "OUT", "N", "OKAY", "END", "", "7"});
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(kPopDictionary));
  EXPECT_NE(r.out.find(items_question("OKAY") + item_number(3, "END") + "\n00000 SELECTED\n"), std::string::npos);
}

TEST_F(Subset, AtMost32ItemNumbersAreTaken) {
  std::vector<std::string> replies{"4", "POP", "OUT", "N", "Y"};
  for (int i = 0; i < 33; ++i) replies.push_back(i % 2 ? "1" : "3");
  add(replies, {"", "END", "", "7"});
  auto r = run_datautil(disk.path(), replies);
  std::string items;
  std::vector<int> chosen;
  for (int i = 0; i < 32; ++i) {
    items += item_number(3, i % 2 ? "1" : "3");
    chosen.push_back(i % 2 ? 1 : 3);
  }
  items += item_number(3, "3") + kInputError + item_number(3, "END");
  EXPECT_NE(r.out.find(items_question("Y") + items + "\n00000 SELECTED\n"), std::string::npos);
  std::string dictionary;
  for (int i : chosen) dictionary += i == 1 ? "POPULATION\n" : "INCOME\n";
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(dictionary));
  EXPECT_EQ(disk.read("OUT.TXT").substr(0, 200),
            as_written(pop_written({"00000", "01000", "01001", "010010", "01003", "01005", "01006", "02000", "02001",
                                    "560449", "56045"},
                                   chosen))
                .substr(0, 200));
}

TEST_F(Subset, ASpecificationMadeForAListingServesALaterSubset) {
  std::vector<std::string> replies{"3", "POP", "Y"};
  add(replies, entering({"02000-02001"}));
  add(replies, {"1", "N", "", "4", "POP", "OUT", "Y", "1", "N", "", "7"});
  auto r = run_datautil(disk.path(), replies);
  EXPECT_NE(r.out.find(spec_menu("1") + kAllItems + selected({"02000", "02001"}) + placed(2, "OUT.TXT") + kEnd),
            std::string::npos);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(pop_written({"02000", "02001"}, {1, 2, 3})));
}

TEST_F(Subset, ASubsetReadsBackUnchangedThroughChoicesTwoThreeAndFour) {
  std::vector<std::string> replies{"4", "POP", "OUT", "Y"};
  add(replies, entering({"01001-02000"}));
  add(replies, {"1", "N", ""});
  add(replies, {"2", "OUT", ""});
  add(replies, {"3", "OUT", "N", "N", ""});
  add(replies, {"4", "OUT", "AGAIN", "N", "N", "", "7"});
  auto r = run_datautil(disk.path(), replies);
  std::vector<std::string> taken = {"01001", "010010", "01003", "01005", "01006", "02000"};
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(pop_written(taken, {1, 2, 3})));
  EXPECT_EQ(disk.read("AGAIN.TXT"), disk.read("OUT.TXT"));
  EXPECT_EQ(disk.read("AGAIN.DCT"), disk.read("OUT.DCT"));
  EXPECT_NE(r.out.find("DATA DICTIONARY FOR FILE : OUT\n--------------------------------------\n"
                       " 1  POPULATION\n 2  AREA\n 3  INCOME\n"),
            std::string::npos);
  EXPECT_NE(r.out.find(menu_choice("3") + opened("OUT", 3) + records_question("N") + kAllItems + pop_listing(taken)),
            std::string::npos);
}

TEST_F(Subset, DataSetsOfNoItemsKeepTheirCodes) {
  disk.write("CODES.DCT", "");
  disk.write("CODES.TXT", as_written("01001\n01002\n"));
  auto r = run_datautil(disk.path(), {"4", "CODES", "OUT", "n", "n", "", "3", "OUT", "n", "n", "", "7"});
  EXPECT_EQ(disk.read("OUT.TXT"), as_written("01001\n01002\n"));
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(""));
  EXPECT_NE(r.out.find("\n  ID   \n------  \n01001  \n01002  \n------  \n" + count_line(2, " RECORDS LISTED")),
            std::string::npos);
}

}  // namespace
