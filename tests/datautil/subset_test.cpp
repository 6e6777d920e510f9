// Choice 4 as a whole process in transcript mode: the output data set of a
// subset, item selection, and a subset read back by choices 2, 3 and 4.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/datautil/subset_screens.h"
#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"
#include "tests/datautil/start_folder.h"

using namespace subsettest;
using testsupport::run_datautil;
using testsupport::StartFolder;
using testsupport::TempDir;

namespace {

// The closing lines of choice 4. The text starts with a blank and count_line adds one of its own,
// so 4 records give " 4  RECORDS PLACED IN OUTPUT FILE : OUT.TXT" with two blanks after the
// number; the pause that follows takes one empty reply.
std::string placed(int count, const std::string& file) {
  return count_line(count, " RECORDS PLACED IN OUTPUT FILE : " + file) + kContinue;
}
// The empty line comes first even when no code follows, so selected({}) is still one line end, as
// the test with no record taken expects.
std::string selected(const std::vector<std::string>& codes) {
  std::string out = "\n";
  for (const auto& c : codes) out += c + " SELECTED\n";
  return out;
}

// The POP records of `codes` as written with the pairs of items `items`.
std::string pop_written(const std::vector<std::string>& codes, const std::vector<int>& items) {
  // The lines follow the order of `codes`, not that of kPopRecords, and a code that POP does not
  // hold adds nothing. Callers must therefore name the codes in file order to match an output.
  std::string text;
  for (const auto& code : codes) {
    for (const auto& r : kPopRecords) {
      if (r.code != code) continue;
      // The pairs as written: split the fields at the commas.
      std::vector<std::string> fields;
      // The pieces keep their blanks and signs, so " 0 ,-25000 " gives " 0 " and "-25000 "; joined
      // again with commas they are the bytes of the input.
      std::size_t start = 0;
      for (std::size_t comma; (comma = r.fields.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(r.fields.substr(start, comma - start));
      // The last piece has no comma after it and is added here; without it the value of the last
      // item would be out of reach.
      fields.push_back(r.fields.substr(start));
      text += code + ",";
      for (std::size_t k = 0; k < items.size(); ++k) {
        // Item numbers count from 1 and each item owns two fields, flag then value: item 3 is at
        // fields 4 and 5. For 01001 the items {3, 1} give "01001, 0 , 22000 , 3 , 1234.6 ".
        auto i = static_cast<std::size_t>(items[k] - 1) * 2;
        text += (k ? "," : "") + fields[i] + "," + fields[i + 1];
      }
      text += "\n";
    }
  }
  return text;
}

// Each test gets its own folder with a fresh POP, since GoogleTest builds a new fixture object per
// test; no output is left over from another test.
struct Subset : ::testing::Test {
  StartFolder disk;
  void SetUp() override { put_pop(disk); }
};

// The items are asked for as 3, 1, 3, so both the order and the repeat must show in the data lines
// and in the dictionary. The range 01001-01003 also takes the six-character code 010010, which
// stands between its ends. In the replies, the empty one after "END" answers the pause after the
// count.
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
}

// With the records question answered "N", 560449 is taken while 560450 and 56046 are not. That is
// the order of text with 56045 as the last code: "560449" sorts before "56045" at its fifth
// character, and "560450" after it because it is longer. Compared as numbers, 560449 would fall
// outside.
TEST_F(Subset, TheDefaultSpecificationAgainstSixCharacterCodes) {
  auto r = run_datautil(disk.path(), {"4", "POP", "OUT", "N", "N", "", "7"});
  std::vector<std::string> taken = {"00000", "01000", "01001", "010010", "01003", "01005",
                                    "01006", "02000", "02001", "560449", "56045"};
  EXPECT_EQ(r.out, menu_choice("4") + opened("POP", 3) + output_named("OUT") + records_question("N") + kAllItems +
                       selected(taken) + placed(11, "OUT.TXT") + kEnd);
  EXPECT_EQ(disk.read("OUT.TXT"), as_written(pop_written(taken, {1, 2, 3})));
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(kPopDictionary));
}

TEST_F(Subset, LeavingAtTheSpecificationMenuLeavesTheOutputNamesAsTheyWere) {
  // The names are taken after SetUp has written POP, so the comparison below shows any file that
  // the abandoned run adds or removes.
  const auto before = disk.names();
  auto r = run_datautil(disk.path(), {"4", "POP", "OUT", "Y", "6", "7"});
  EXPECT_EQ(r.out, menu_choice("4") + opened("POP", 3) + output_named("OUT") + records_question("Y") +
                       spec_menu("6") + kEnd);
  EXPECT_EQ(disk.names(), before);  // no output, no temporary file
}

// The range lies above every code of POP, so no record matches. The data file must still be there
// with the form of an empty text, and its dictionary names the one chosen item. The small "y" and
// "e" show that the answers work in lower case too.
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
  // Each refused answer is followed by an empty reply that answers the error's pause. The first
  // empty reply here is itself the bad answer to the items question and the second one its pause.
  std::vector<std::string> replies{"4", "POP", "OUT", "N", "", "", "X", "", "yes"};
  // The numbers 0, 4 and -1 lie outside 1 to 3, and "3 4" is not one number; each is asked for
  // again. "1E" ends the list and does not add item 1, which is why the dictionary holds AREA
  // alone.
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

// "OKAY" counts as a yes though it does not begin with Y. Ending the list before a number is given
// selects all items, so the dictionary comes out equal to that of POP.
TEST_F(Subset, AYesFollowedByTheEndTakesAllItems) {
  auto r = run_datautil(disk.path(), {"4", "POP", "OUT", "N", "OKAY", "END", "", "7"});
  EXPECT_EQ(disk.read("OUT.DCT"), as_written(kPopDictionary));
  EXPECT_NE(r.out.find(items_question("OKAY") + item_number(3, "END") + "\n00000 SELECTED\n"), std::string::npos);
}

TEST_F(Subset, AtMost32ItemNumbersAreTaken) {
  std::vector<std::string> replies{"4", "POP", "OUT", "N", "Y"};
  // Even positions ask for item 3 and odd ones for item 1. The 33rd reply, at i = 32, is a valid
  // "3" that must be refused only because 32 are already taken; the empty reply added next answers
  // that error.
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
  // The first 200 characters lie within the line of record 00000, which is 373 characters long
  // with 32 pairs. The data check thus covers the first pairs, while the dictionary check above
  // covers all 32 items.
  EXPECT_EQ(disk.read("OUT.TXT").substr(0, 200),
            as_written(pop_written({"00000", "01000", "01001", "010010", "01003", "01005", "01006", "02000", "02001",
                                    "560449", "56045"},
                                   chosen))
                .substr(0, 200));
}

// The specifications outlast the choice that made them: they are typed under choice 3, and choice
// 4 in the same run answers "1" at once without entering any. Both steps must stay in one
// run_datautil call.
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
  // The output of the first subset is now the input: its dictionary is shown, its records are
  // listed, and it is copied whole to AGAIN. The copy must equal OUT byte for byte, so writing
  // what was read changes nothing.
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

// With an empty dictionary a record is its code alone, with no comma after it, and the subset must
// not add one. The listing keeps its heading and rule but has no item columns.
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

// --- numbers through a subset ------------------------------------------------

// A data set of one item per record, each spelled as `flag` and `value`,
// subset with every record and every item: the lines written.
std::string subset_of(const TempDir& disk, const std::vector<std::pair<std::string, std::string>>& pairs) {
  // Codes count up from 10000, which keeps them five digits long and below 56045, so the "N" to
  // the records question takes every record. A call overwrites the NUM files of an earlier one.
  std::string data;
  for (std::size_t k = 0; k < pairs.size(); ++k)
    data += std::to_string(10000 + k) + ", " + pairs[k].first + " , " + pairs[k].second + " \n";
  disk.write("NUM.TXT", as_written(data));
  disk.write("NUM.DCT", as_written("ITEM\n"));
  run_datautil(disk.path(), {"4", "NUM", "NOUT", "N", "N", "", "7"});
  return disk.read("NOUT.TXT");
}

// Flags come out rounded to 7 digits and values to 16: the flag 99999995 has eight digits and
// becomes 1E+08, while the value 9999999999999999 has sixteen and stays. A half rounds up, as
// 1.0000005 to 1.000001, and -0 and -1E-100 are both written as a plain 0.
TEST_F(Subset, NumbersKeepTheDigitsTheirTextSpells) {
  struct Case {
    const char* flag_text;
    const char* flag;
    const char* value_text;
    const char* value;
  } cases[] = {
      {"1.0000005", " 1.000001 ", "9999999999999999", " 9999999999999999 "},
      {"0.99999995", " 1 ", ".66666666666666666", " .6666666666666667 "},
      {"99999995", " 1E+08 ", "1.0000000000000005", " 1.000000000000001 "},
      {"1E-38", " 1E-38 ", "999999999999999.95", " 1000000000000000 "},
      {"3E-39", " 3E-39 ", "1234.56", " 1234.56 "},
      {"9999999.5", " 1E+07 ", "99.99", " 99.99 "},
      {"-0", " 0 ", "-1E-100", " 0 "},
  };
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string expected;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    pairs.push_back({cases[k].flag_text, cases[k].value_text});
    // The codes repeat the numbering of subset_of, so the expected lines stand in the order of the
    // cases.
    expected += std::to_string(10000 + k) + "," + cases[k].flag + "," + cases[k].value + "\n";
  }
  EXPECT_EQ(subset_of(disk, pairs), as_written(expected));
}

TEST_F(Subset, RandomValuesOfUpTo16DigitsReadBackDigitForDigit) {
  // Values written as digits and a decimal exponent; what a subset writes
  // must spell the same digits at the same exponent.
  std::mt19937_64 random(8);
  // One form for each number, so that two spellings can be compared: no zeros at either end of the
  // digits, and the exponent that belongs to the first digit. 4070 is "407" with exponent 3.
  struct Spelled {
    std::string digits;
    int exponent;  // of the first digit
  };
  std::vector<Spelled> spelled;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int k = 0; k < 400; ++k) {
    const int length = 1 + static_cast<int>(random() % 16);
    std::string digits(1, static_cast<char>('1' + random() % 9));
    for (int i = 1; i < length; ++i) digits += static_cast<char>('0' + random() % 10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = static_cast<int>(random() % 60) - 30;
    const bool negative = random() % 2 == 0;
    spelled.push_back({digits, exponent});
    // The digits "407" with exponent -3 are typed as "4.07E-3", and a single digit 4 as "4.E-3".
    // The flag is 0 in each record, which gives the search below a fixed mark to find.
    pairs.push_back({"0", (negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "E" +
                              std::to_string(exponent)});
  }
  const std::string out = subset_of(disk, pairs);
  std::size_t at = 0;
  for (const Spelled& s : spelled) {
    // The value field of the line: after ", 0 ," up to its trailing blank.
    at = out.find(", 0 ,", at) + 5;
    const std::size_t end = out.find(' ', at + 1);
    // The position `at` holds the blank or the minus sign before the number, so the field starts
    // one further on and the sign is not compared.
    std::string field = out.substr(at + 1, end - at - 1);
    // Its digits and the exponent of its first digit.
    std::string digits;
    int point = -1;
    int exponent = 0;
    // An exponent is written with the letter D. Without one, `letter` is npos and the mantissa is
    // the whole field.
    const std::size_t letter = field.find('D');
    const std::string mantissa = field.substr(0, letter);
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
      if (mantissa[i] == '.') {
        point = static_cast<int>(digits.size());
        continue;
      }
      if (digits.empty() && mantissa[i] == '0') {
        --exponent;  // a zero after the point, before the first digit
        continue;
      }
      digits += mantissa[i];
    }
    // The first digit's exponent is the count of digits before the point less one, lowered by the
    // zeros skipped above. For ".00407" that is -2 + 0 - 1 = -3, and "4070" without a point gives
    // 4 - 1 = 3. A number below 1 must have no zero before its point for this count to hold.
    const int before = point < 0 ? static_cast<int>(digits.size()) : point;
    exponent += before - 1;
    if (letter != std::string::npos) exponent += std::stoi(field.substr(letter + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    EXPECT_EQ(digits, s.digits) << field;
    EXPECT_EQ(exponent, s.exponent) << field;
  }
}
