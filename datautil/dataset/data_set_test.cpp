#include "datautil/dataset/data_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/shell_fixture.h"
#include "datautil/files/control.h"

namespace datautil {
namespace {

// A flag and a value as a data file spells them.
Decimal flag(const char* text) { return read_decimal(text, Precision::kSingle).value; }
Decimal value(const char* text) { return read_decimal(text, Precision::kDouble).value; }
ItemPair pair(const char* f, const char* v) { return {flag(f), value(v)}; }

const std::string kInputPrompt = "ENTER INPUT FILE NAME : ";
const std::string kOutputPrompt = "ENTER OUTPUT FILE NAME : ";
const std::string kRetry = "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.";

struct OpenInput : ShellFixture {
  DataSetState state;
  void SetUp() override {
    disk.put("POP80.TXT", as_written("01001, 0 , 32259 , 1 , 10786 \n"));
    disk.put("POP80.DCT", as_written("TOTAL POPULATION\nHOUSEHOLDS\n"));
  }
};

TEST_F(OpenInput, LoadsTheDictionaryAndLeavesTheDataFileAtItsFirstRecord) {
  replies({"pop80"});
  open_input_data_set(shell, state);
  EXPECT_EQ(console.out, kInputPrompt + "pop80\n 2  ITEMS IN THIS FILE.\n\n");
  EXPECT_EQ(state.base_name, "pop80");
  ASSERT_EQ(state.items.count, 2);
  EXPECT_EQ(state.items.names[0], "TOTAL POPULATION");
  EXPECT_EQ(state.items.names[1], "HOUSEHOLDS");
  EXPECT_FALSE(files.is_open(kDictionaryFile));
  Record record;
  ASSERT_TRUE(read_record(shell, kInputDataFile, state.items.count, record));
  EXPECT_EQ(record.code, "01001");
  EXPECT_EQ(record.pairs[1].flag, flag("1"));
  EXPECT_EQ(record.pairs[1].value, value("10786"));
}

TEST_F(OpenInput, CountLineForTwelveAndForNoItems) {
  disk.put("TWELVE.TXT", as_written(""));
  disk.put("TWELVE.DCT", as_written(numbered_names(12)));
  disk.put("NONE.TXT", as_written(""));
  disk.put("NONE.DCT", "");
  replies({"TWELVE", "NONE"});
  open_input_data_set(shell, state);
  open_input_data_set(shell, state);
  EXPECT_EQ(console.out, kInputPrompt + "TWELVE\n 12  ITEMS IN THIS FILE.\n\n" + kInputPrompt +
                             "NONE\n 0  ITEMS IN THIS FILE.\n\n");
  EXPECT_EQ(state.items.count, 0);
  EXPECT_EQ(state.base_name, "NONE");
}

TEST_F(OpenInput, MissingDataFileRetriesOnAnEmptyReply) {
  replies({"POP81", "", "B:POP80", "  ", "POP80"});
  disk.drive('B');
  open_input_data_set(shell, state);
  const std::string missing = "ERROR  53 \nDATA FILE NOT AVAILABLE ON DRIVE INDICATED.\n" + kRetry;
  EXPECT_EQ(console.out, kInputPrompt + "POP81\n" + missing + "\n" + kInputPrompt + "B:POP80\n" + missing + "  \n" +
                             kInputPrompt + "POP80\n 2  ITEMS IN THIS FILE.\n\n");
  EXPECT_EQ(state.base_name, "POP80");
}

TEST_F(OpenInput, MissingDictionaryClosesTheDataFileAndRetries) {
  disk.put("HALF.TXT", as_written("01001, 0 , 1 \n"));
  replies({"HALF", "", "POP80"});
  open_input_data_set(shell, state);
  EXPECT_EQ(console.out, kInputPrompt + "HALF\nERROR  53 \nDICTIONARY FILE NOT FOUND ON DRIVE INDICATED\n" + kRetry +
                             "\n" + kInputPrompt + "POP80\n 2  ITEMS IN THIS FILE.\n\n");
  EXPECT_EQ(state.base_name, "POP80");
}

TEST_F(OpenInput, AnyOtherReplyCancels) {
  for (const char* reply : {"X", "x", "NO"}) {
    replies({"HALF", reply});
    EXPECT_THROW(open_input_data_set(shell, state), ReturnToMenu) << reply;
    files.close_all();
  }
}

TEST_F(OpenInput, ANameWithAPeriodGetsTheExtensionPromptAfterTheOpenAttempt) {
  // With ".TXT" added such names hold a second period: refused (52).
  replies({"POP80.TXT", "", "POP.80", "", "POP80"});
  open_input_data_set(shell, state);
  const std::string refused = "ERROR  52 \nDO NOT USE EXTENSION. HIT RETURN TO CONTINUE.\n";
  EXPECT_EQ(console.out, kInputPrompt + "POP80.TXT\n" + refused + kInputPrompt + "POP.80\n" + refused +
                             kInputPrompt + "POP80\n 2  ITEMS IN THIS FILE.\n\n");
}

TEST_F(OpenInput, RefusedNamesGetOneErrorLineAndTheMissingDataFileDialogue) {
  for (const char* name : {"", "ABCDEFGHI", "A/B", "*"}) {
    console.out.clear();
    replies({name, "", "POP80"});
    open_input_data_set(shell, state);
    EXPECT_EQ(console.out, kInputPrompt + name + "\nERROR  52 \nDATA FILE NOT AVAILABLE ON DRIVE INDICATED.\n" +
                               kRetry + "\n" + kInputPrompt + "POP80\n 2  ITEMS IN THIS FILE.\n\n")
        << name;
  }
}

TEST_F(OpenInput, MoreThan32ItemsIsRefusedWithTheRetryOrCancelPrompt) {
  disk.put("WIDE.TXT", as_written(""));
  disk.put("WIDE.DCT", as_written(numbered_names(33)));
  disk.put("FULL.TXT", as_written(""));
  disk.put("FULL.DCT", as_written(numbered_names(32)));
  replies({"WIDE", "", "FULL"});
  open_input_data_set(shell, state);
  EXPECT_EQ(console.out, kInputPrompt + "WIDE\nMORE THAN 32 ITEMS IN DICTIONARY.\n" + kRetry + "\n" + kInputPrompt +
                             "FULL\n 32  ITEMS IN THIS FILE.\n\n");
  EXPECT_EQ(state.items.count, 32);
  EXPECT_EQ(state.items.names[31], "ITEM 32");
  replies({"WIDE", "X"});
  EXPECT_THROW(open_input_data_set(shell, state), ReturnToMenu);
}

TEST_F(ShellFixture, LoadDictionaryKeepsEveryLineWhole) {
  disk.put("D.DCT", as_written("A, B,  C  \n\n" + std::string(255, 'N') + "\nLAST"));
  ASSERT_TRUE(files.open_read(3, "D.DCT"));
  ItemNameTable table;
  ASSERT_TRUE(load_dictionary(shell, 3, table));
  ASSERT_EQ(table.count, 4);
  EXPECT_EQ(table.names[0], "A, B,  C  ");
  EXPECT_EQ(table.names[1], "");
  EXPECT_EQ(table.names[2], std::string(255, 'N'));
  EXPECT_EQ(table.names[3], "LAST");
}

// --- records ----------------------------------------------------------------

struct Records : ShellFixture {
  // Writes `lines` of records through write_record, returns the file's bytes.
  std::string written(const std::vector<std::pair<std::string, std::vector<ItemPair>>>& records) {
    EXPECT_TRUE(files.create(kOutputDataFile, "OUT.TXT"));
    for (const auto& [code, pairs] : records) write_record(shell, kOutputDataFile, code, pairs);
    files.close(kOutputDataFile);
    return disk.bytes("OUT.TXT");
  }
  void open(const std::string& bytes) {
    disk.put("IN.TXT", bytes);
    ASSERT_TRUE(files.open_read(kInputDataFile, "IN.TXT"));
  }
};

TEST_F(Records, WrittenLayout) {
  EXPECT_EQ(written({{"01001", {pair("0", "23456"), pair("1", "789")}},
                     {"010700", {pair("2", "0.5"), pair("0", "-5")}},
                     {"00000", {pair("0", "1234.56")}}}),
            as_written("01001, 0 , 23456 , 1 , 789 \n"
                       "010700, 2 , .5 , 0 ,-5 \n"
                       "00000, 0 , 1234.56 \n"));
}

TEST_F(Records, ThirtyTwoTenDigitItemsRoundTripOnOneLongLine) {
  std::vector<ItemPair> pairs;
  for (int k = 0; k < kMaxItems; ++k) {
    const std::string v = std::to_string(9876543210 - k * 111111111LL) + "." + std::to_string(k * 3 + 1);
    pairs.push_back({flag(std::to_string(k % 3).c_str()), value(v.c_str())});
  }
  std::string bytes = written({{"56045", pairs}, {"56047", {pairs.begin(), pairs.begin() + 1}}});
  std::size_t first_line = bytes.find("\r\n");
  EXPECT_GT(first_line, 500u);
  open(bytes);
  Record record;
  ASSERT_TRUE(read_record(shell, kInputDataFile, kMaxItems, record));
  EXPECT_EQ(record.code, "56045");
  for (int k = 0; k < kMaxItems; ++k) {
    EXPECT_EQ(record.pairs[k].flag, pairs[k].flag) << k;
    EXPECT_EQ(record.pairs[k].value, pairs[k].value) << k;
  }
  ASSERT_TRUE(read_record(shell, kInputDataFile, 1, record));
  EXPECT_EQ(record.code, "56047");
  EXPECT_TRUE(at_end_of_records(shell, kInputDataFile));
}

TEST_F(Records, ValuesKeepTheDigitsTheyWereWrittenWith) {
  open(written({{"01001", {pair("0", "1234.56"), pair("1", "99.99"), pair("0", "0.1"), pair("0", "-2.75")}}}));
  Record record;
  ASSERT_TRUE(read_record(shell, kInputDataFile, 4, record));
  EXPECT_EQ(record.pairs[0].value, value("1234.56"));
  EXPECT_EQ(record.pairs[1].value, value("99.99"));
  EXPECT_EQ(record.pairs[2].value, value("0.1"));
  EXPECT_EQ(record.pairs[3].value, value("-2.75"));
  files.close(kInputDataFile);
  files.create(kOutputDataFile, "AGAIN.TXT");
  write_record(shell, kOutputDataFile, record.code, {record.pairs.data(), 4});
  files.close(kOutputDataFile);
  EXPECT_EQ(disk.bytes("AGAIN.TXT"), disk.bytes("OUT.TXT"));
}

TEST_F(Records, ARecordSplitOverLinesReadsTheSame) {
  open(as_written("01001, 0 , 32259 ,\n 1 , 10786 \n01003, 0 , 78556 , 0 , 27776 \n"));
  Record record;
  ASSERT_TRUE(read_record(shell, kInputDataFile, 2, record));
  EXPECT_EQ(record.code, "01001");
  EXPECT_EQ(record.pairs[0].value, value("32259"));
  EXPECT_EQ(record.pairs[1].flag, flag("1"));
  EXPECT_EQ(record.pairs[1].value, value("10786"));
  ASSERT_TRUE(read_record(shell, kInputDataFile, 2, record));
  EXPECT_EQ(record.code, "01003");
  EXPECT_EQ(record.pairs[1].value, value("27776"));
  EXPECT_TRUE(at_end_of_records(shell, kInputDataFile));
}

TEST_F(Records, BlanksAndLineEndsAtTheEndAreNoRecord) {
  for (std::string bytes : {std::string(), std::string("\x1a"), as_written(""), as_written("\n  \n\t\n")}) {
    open(bytes);
    EXPECT_TRUE(at_end_of_records(shell, kInputDataFile)) << bytes.size();
    files.close(kInputDataFile);
  }
  open(as_written("01001, 0 , 1 \n\n  \n"));
  Record record;
  EXPECT_FALSE(at_end_of_records(shell, kInputDataFile));
  ASSERT_TRUE(read_record(shell, kInputDataFile, 1, record));
  EXPECT_TRUE(at_end_of_records(shell, kInputDataFile));
}

TEST_F(Records, ARecordCutShortByTheEndIsReportedAndIgnored) {
  for (std::string text : {"01001, 0 , 1 , 0 , 2 \n01003, 0 , 5 , 0 \n", "01001, 0 , 1 , 0 , 2 \n01003\n"}) {
    console.out.clear();
    open(as_written(text));
    Record record;
    ASSERT_TRUE(read_record(shell, kInputDataFile, 2, record));
    EXPECT_FALSE(at_end_of_records(shell, kInputDataFile));
    EXPECT_FALSE(read_record(shell, kInputDataFile, 2, record));
    EXPECT_EQ(console.out, "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n");
    files.close(kInputDataFile);
  }
}

TEST_F(Records, RecordTextsWriteWhatTheNumbersRead) {
  // Own forms, other spellings, a record over two lines, in pieces; the
  // same lines from the texts as from the numbers.
  const std::string data = as_written(
      "01001, 0 , 32259 , 1 ,-10786.5 \n"
      "01003,1.0,007 , 2,1.5E3\n"
      "01005, 0 , 1 ,\n 1 , 2 \n"
      "01007, 0 , 5 \n");
  auto copy = [&](const std::string& to, bool as_text) {
    open(data);
    ASSERT_TRUE(files.create(kOutputDataFile, to));
    Record record;
    RecordText text;
    while (!at_end_of_records(shell, kInputDataFile)) {
      if (!as_text) {
        if (!read_record(shell, kInputDataFile, 2, record)) break;
        write_record(shell, kOutputDataFile, record.code, {record.pairs.data(), 2});
        continue;
      }
      if (!read_record_text(shell, kInputDataFile, 2, text)) break;
      const std::string_view pieces[] = {text.pairs(1, 2), text.pairs(0, 1), text.pairs(1, 2)};
      write_record_text(shell, kOutputDataFile, text.code, {pieces, 1});
      write_record_text(shell, kOutputDataFile, text.code, {pieces + 1, 2});
    }
    files.close_all();
  };
  copy("NUMBERS.TXT", false);
  const std::string by_numbers = console.out;
  console.out.clear();
  copy("TEXTS.TXT", true);
  EXPECT_EQ(console.out, by_numbers);
  EXPECT_EQ(console.out, "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n");
  // Each record twice from the texts: its second pair alone, then both
  // pairs in two pieces.
  EXPECT_EQ(disk.bytes("TEXTS.TXT"),
            as_written("01001, 1 ,-10786.5 \n01001, 0 , 32259 , 1 ,-10786.5 \n"
                       "01003, 2 , 1500 \n01003, 1 , 7 , 2 , 1500 \n"
                       "01005, 1 , 2 \n01005, 0 , 1 , 1 , 2 \n"));
  std::string numbers = disk.bytes("NUMBERS.TXT");
  EXPECT_EQ(numbers, as_written("01001, 0 , 32259 , 1 ,-10786.5 \n01003, 1 , 7 , 2 , 1500 \n01005, 0 , 1 , 1 , 2 \n"));
}

TEST_F(ShellFixture, WriteDictionaryLineWritesTheNameAsTheWholeLine) {
  ASSERT_TRUE(files.create(kDictionaryFile, "OUT.DCT"));
  write_dictionary_line(shell, kDictionaryFile, "TOTAL POPULATION, 1980 ");
  write_dictionary_line(shell, kDictionaryFile, "");
  files.close(kDictionaryFile);
  EXPECT_EQ(disk.bytes("OUT.DCT"), as_written("TOTAL POPULATION, 1980 \n\n"));
}

// --- output data file ------------------------------------------------------

TEST_F(ShellFixture, CreateOutputDataFileAsksUntilANameIsUsable) {
  disk.put("POP80.TXT", "keep");
  disk.put("POP80.DCT", "keep");
  disk.put("B:CITY.DCT", "keep");
  replies({"OUT.DAT", "", "", "ABCDEFGHI", "pop80", "b:city", "B:OUT"});
  std::string output;
  ASSERT_TRUE(create_output_data_file(shell, output, kOutputDataFile, ".TXT", {"POP80", "B:CITY"}));
  const std::string differ = "OUTPUT FILE MUST DIFFER FROM INPUT FILES.\n";
  EXPECT_EQ(console.out, kOutputPrompt + "OUT.DAT\nDO NOT USE EXTENSION. HIT RETURN TO CONTINUE.\n" + kOutputPrompt +
                             "\nERROR  52 \n" + kOutputPrompt + "ABCDEFGHI\nERROR  52 \n" + kOutputPrompt + "pop80\n" +
                             differ + kOutputPrompt + "b:city\n" + differ + kOutputPrompt + "B:OUT\n");
  EXPECT_EQ(output, "B:OUT");
  EXPECT_TRUE(files.is_open(kOutputDataFile));
  EXPECT_EQ(disk.bytes("POP80.TXT"), "keep");
  EXPECT_EQ(disk.bytes("B:CITY.DCT"), "keep");
  // The data file waits for its dictionary; then both take their names.
  files.close(kOutputDataFile);
  EXPECT_FALSE(disk.exists("B:OUT.TXT"));
  ASSERT_TRUE(files.create(kDictionaryFile, "B:OUT.DCT", Output::kDictionary));
  files.close(kDictionaryFile);
  EXPECT_EQ(disk.bytes("B:OUT.TXT"), as_written(""));
  EXPECT_EQ(disk.bytes("B:OUT.DCT"), as_written(""));
}

TEST_F(ShellFixture, CreateOutputDataFileReplacesAnOlderFileAndTakesTheDictionaryExtension) {
  disk.put("OLD.DCT", "old contents");
  replies({"old"});
  std::string output;
  ASSERT_TRUE(create_output_data_file(shell, output, kDictionaryFile, ".DCT", {}));
  files.close(kDictionaryFile);
  EXPECT_EQ(disk.bytes("OLD.DCT"), "old contents");
  ASSERT_TRUE(files.create(kOutputDataFile, "OLD.TXT", Output::kDataFile));
  files.close(kOutputDataFile);
  EXPECT_EQ(disk.bytes("OLD.DCT"), as_written(""));
}

}  // namespace
}  // namespace datautil
