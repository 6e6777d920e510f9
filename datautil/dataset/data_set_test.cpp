/*
 * Runs the data set steps against ShellFixture's disk, scripted replies and console, and compares
 * whole console texts and file bytes with what is expected. The tests go from the input dialogue
 * through the dictionary and the records to the output names. Replies are queued in the order in
 * which the prompts take them, so an added or dropped prompt shifts the later answers. Reading
 * goes through file number 1 and record output through number 2; a test that opens a number again
 * closes it first.
 */
#include "datautil/dataset/data_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datautil/dataset/output_files.h"
#include "testsupport/shell_fixture.h"
#include "datautil/files/control.h"

namespace datautil {
namespace {

// A flag and a value as a data file spells them.
Decimal flag(const char* text) { return read_decimal(text, Precision::kSingle).value; }
// Differs from flag() in precision: values are read as double, flags as single, and the expected
// decimals must be built the same way.
Decimal value(const char* text) { return read_decimal(text, Precision::kDouble).value; }

const std::string kInputPrompt = "ENTER INPUT FILE NAME : ";
const std::string kOutputPrompt = "ENTER OUTPUT FILE NAME : ";
// Holds no line end, because the reply is echoed on the same line: an empty reply adds "\n", a
// reply of two blanks adds "  \n".
const std::string kRetry = "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.";

// Gives each test its own POP80, whose one record has two pairs to match its two dictionary names,
// and a DataSetState that has seen no request.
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
  // The name is kept as typed, in lower case, although the disk was asked for POP80.TXT.
  EXPECT_EQ(state.base_name, "pop80");
  ASSERT_EQ(state.items.count, 2);
  EXPECT_EQ(state.items.names[0], "TOTAL POPULATION");
  EXPECT_EQ(state.items.names[1], "HOUSEHOLDS");
  // Number 3 must be free again once the names are loaded, since InputFile::spec() reads through
  // it too.
  EXPECT_FALSE(files.is_open(kDictionaryFile));
  // Both files opened under a shared lock of their folder: no run puts a
  // data set in place between the two.
  EXPECT_EQ(disk.opened, (std::vector<std::string>{"POP80.TXT SHARED", "POP80.DCT SHARED"}));
  Record record;
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), state.items.count, record));
  EXPECT_EQ(record.code, "01001");
  // Pairs count from 0, so pair 1 is the second item: flag 1, value 10786.
  EXPECT_EQ(record.flag(1), flag("1"));
  EXPECT_EQ(record.value(1), value("10786"));
}

TEST_F(OpenInput, CountLineForTwelveAndForNoItems) {
  disk.put("TWELVE.TXT", as_written(""));
  disk.put("TWELVE.DCT", as_written(numbered_names(12)));
  disk.put("NONE.TXT", as_written(""));
  // A dictionary of no bytes is accepted as one of no items. Opening it second also shows that the
  // count of 12 left in state.items is replaced, not added to.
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
  // The empty reply and the one of two blanks both answer the retry prompt, and both mean a retry;
  // the other three replies are names.
  replies({"POP81", "", "B:POP80", "  ", "POP80"});
  disk.drive('B');
  open_input_data_set(shell, state);
  const std::string missing = "ERROR  53 \nDATA FILE NOT AVAILABLE ON DRIVE INDICATED.\n" + kRetry;
  EXPECT_EQ(console.out, kInputPrompt + "POP81\n" + missing + "\n" + kInputPrompt + "B:POP80\n" + missing + "  \n" +
                             kInputPrompt + "POP80\n 2  ITEMS IN THIS FILE.\n\n");
  EXPECT_EQ(state.base_name, "POP80");
}

TEST_F(OpenInput, MissingDictionaryClosesTheDataFileAndRetries) {
  // HALF has a data file but no dictionary, so the failure comes when file number 1 is already
  // open. POP80 is then opened through that same number.
  disk.put("HALF.TXT", as_written("01001, 0 , 1 \n"));
  replies({"HALF", "", "POP80"});
  open_input_data_set(shell, state);
  EXPECT_EQ(console.out, kInputPrompt + "HALF\nERROR  53 \nDICTIONARY FILE NOT FOUND ON DRIVE INDICATED\n" + kRetry +
                             "\n" + kInputPrompt + "POP80\n 2  ITEMS IN THIS FILE.\n\n");
  EXPECT_EQ(state.base_name, "POP80");
}

TEST_F(OpenInput, AnyOtherReplyCancels) {
  for (const char* reply : {"X", "x", "NO"}) {
    // No HALF exists in this test, so the second reply answers the missing data file dialogue.
    // Anything but an empty or blank reply cancels, not just the 'X' that the prompt names.
    replies({"HALF", reply});
    EXPECT_THROW(open_input_data_set(shell, state), ReturnToMenu) << reply;
    // The cancel leaves by an exception, so the files are closed here before the next reply is
    // tried.
    files.close_all();
  }
}

TEST_F(OpenInput, ANameWithAPeriodGetsTheExtensionPromptAfterTheOpenAttempt) {
  // With ".TXT" added such names hold a second period: refused (52).
  replies({"POP80.TXT", "", "POP.80", "", "POP80"});
  open_input_data_set(shell, state);
  // The error line stands before the prompt because the open is tried first. For output names the
  // period is tested before any create, and no such line appears.
  const std::string refused = "ERROR  52 \nDO NOT USE EXTENSION. HIT RETURN TO CONTINUE.\n";
  EXPECT_EQ(console.out, kInputPrompt + "POP80.TXT\n" + refused + kInputPrompt + "POP.80\n" + refused +
                             kInputPrompt + "POP80\n 2  ITEMS IN THIS FILE.\n\n");
}

TEST_F(OpenInput, RefusedNamesGetOneErrorLineAndTheMissingDataFileDialogue) {
  // None of these holds a period, so they miss the extension prompt: an empty name, one of nine
  // characters, and two with characters that are refused. A single error line also shows that the
  // dictionary is not tried once the data file has failed.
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
  // 33 names are one too many and 32 just fit. The refused load has already put 32 names in the
  // table, so FULL must replace them.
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
  // The commas and blanks show that a line is not split into fields or trimmed. The empty second
  // line counts as an item, and the last line counts without a line end.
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
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
  // without an open file.
  void open(const std::string& bytes) {
    disk.put("IN.TXT", bytes);
    ASSERT_TRUE(InputFile::data_set().open(files, "IN.TXT"));
  }
  // Every record of `item_count` pairs in the data file `bytes`, read and
  // written whole to OUT.TXT; the bytes written.
  std::string copied(const std::string& bytes, int item_count) {
    open(bytes);
    // EXPECT is used because gtest's ASSERT macros return without a value, which does not compile
    // in a function that returns a string.
    EXPECT_TRUE(files.create(kOutputDataFile, "OUT.TXT"));
    Record record;
    // The end test comes first so that blanks after the last record are not taken for the start of
    // another. An incomplete last record ends the loop through read_record() instead.
    while (!at_end_of_records(shell, InputFile::data_set()) && read_record(shell, InputFile::data_set(), item_count, record)) {
      const std::string_view pairs = record.pairs(0, item_count);
      // With no items the span has length 0, not one empty piece, which is the call that
      // write_record() describes for a code alone.
      write_record(shell, kOutputDataFile, record.code, {&pairs, item_count > 0 ? 1u : 0u});
    }
    files.close_all();
    return disk.bytes("OUT.TXT");
  }
};

TEST_F(Records, WrittenLayout) {
  // Numbers take their standard form: a blank stands where a minus sign would, a blank follows,
  // and needless zeros go, so "2.0" becomes " 2 ", "0.5" becomes " .5 " and "-5.000" becomes "-5
  // ". Codes are text and keep their leading zeros.
  EXPECT_EQ(copied(as_written("01001,0,23456,1,789\n010700, 2.0 ,0.5,0 ,-5.000\n00000,0,1234.56,+0,00\n"), 2),
            as_written("01001, 0 , 23456 , 1 , 789 \n"
                       "010700, 2 , .5 , 0 ,-5 \n"
                       "00000, 0 , 1234.56 , 0 , 0 \n"));
  EXPECT_EQ(copied(as_written("01001\n01003 \n"), 0), as_written("01001\n01003\n"));
}

TEST_F(Records, ARecordOutlivesTheLookForTheNextOneAcrossABufferRefill) {
  // The record lies in the 64 KiB read buffer, the blanks after it run past
  // the buffer's end, and the refill that finds the next record puts other
  // bytes where it stood.
  std::string data = std::string(60000, ' ') + "01001, 1 , 2.5 \r\n" + std::string(10000, ' ');
  // 5000 lines of about 15 bytes are some 75,000 bytes, more than the buffer holds, so the refill
  // has enough to overwrite the place of the first record.
  for (int k = 0; k < 5000; ++k) data += "01002,-3 , 4 \r\n";
  open(as_written(data));
  Record record;
  ASSERT_FALSE(at_end_of_records(shell, InputFile::data_set(), record));
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), 1, record));
  // The overload that takes the record is the point here: it calls for the text to be kept before
  // the refill. After the plain overload the views in `record` could show other bytes.
  EXPECT_FALSE(at_end_of_records(shell, InputFile::data_set(), record));
  EXPECT_EQ(record.code, "01001");
  EXPECT_EQ(record.pairs(0, 1), ", 1 , 2.5 ");
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), 1, record));
  EXPECT_EQ(record.pairs(0, 1), ",-3 , 4 ");
}

TEST_F(Records, ThirtyTwoTenDigitItemsRoundTripOnOneLongLine) {
  std::string line = "56045";
  std::vector<std::string> texts;
  for (int k = 0; k < kMaxItems; ++k) {
    texts.push_back(std::to_string(k % 3));
    // Values run from 9876543210.1 for k = 0 to 6432098769.94 for k = 31, so each keeps ten digits
    // before its point. Flag and value stand at 2k and 2k + 1 in `texts`, the field numbers that
    // Record uses.
    texts.push_back(std::to_string(9876543210 - k * 111111111LL) + "." + std::to_string(k * 3 + 1));
    line += "," + texts[texts.size() - 2] + "," + texts.back();
  }
  const std::string bytes = copied(as_written(line + "\n"), kMaxItems);
  // The first line end lies past 500 characters, so the record was not broken over several lines.
  EXPECT_GT(bytes.find("\r\n"), 500u);
  open(bytes);
  Record record;
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), kMaxItems, record));
  EXPECT_EQ(record.code, "56045");
  for (int k = 0; k < kMaxItems; ++k) {
    EXPECT_EQ(record.flag(k), flag(texts[2 * k].c_str())) << k;
    EXPECT_EQ(record.value(k), value(texts[2 * k + 1].c_str())) << k;
  }
  EXPECT_TRUE(at_end_of_records(shell, InputFile::data_set()));
}

TEST_F(Records, ValuesKeepTheDigitsTheyWereWrittenWith) {
  // Covers plain fractions, a negative, a D exponent and an E exponent; the flags of 1E-8 test the
  // same for single precision.
  const char* values[] = {"1234.56", "99.99", "0.1", "-2.75", "1.5D+20", "-1E-30"};
  std::string line = "01001";
  for (const char* v : values) line += std::string(",1E-8,") + v;
  const std::string bytes = copied(as_written(line + "\n"), 6);
  open(bytes);
  Record record;
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), 6, record));
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(record.flag(k), flag("1E-8")) << k;
    EXPECT_EQ(record.value(k), value(values[k])) << k;
  }
  InputFile::data_set().close(files);
  // Copying the output once more must change nothing: text already in standard form is written
  // back byte for byte. The close above frees number 1 for the open in copied().
  EXPECT_EQ(copied(bytes, 6), bytes);
}

TEST_F(Records, ARecordSplitOverLinesReadsTheSame) {
  // The line ends after a comma, so the flag of the second pair is found on the next line. The
  // second record checks that reading resumes at the right place.
  open(as_written("01001, 0 , 32259 ,\n 1 , 10786 \n01003, 0 , 78556 , 0 , 27776 \n"));
  Record record;
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), 2, record));
  EXPECT_EQ(record.code, "01001");
  EXPECT_EQ(record.value(0), value("32259"));
  EXPECT_EQ(record.flag(1), flag("1"));
  EXPECT_EQ(record.value(1), value("10786"));
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), 2, record));
  EXPECT_EQ(record.code, "01003");
  EXPECT_EQ(record.value(1), value("27776"));
  EXPECT_TRUE(at_end_of_records(shell, InputFile::data_set()));
}

TEST_F(Records, BlanksAndLineEndsAtTheEndAreNoRecord) {
  // Four ways to hold no record: no bytes, only the end-of-file character 0x1A, what as_written()
  // makes of no text, and lines of blanks and a tab.
  for (std::string bytes : {std::string(), std::string("\x1a"), as_written(""), as_written("\n  \n\t\n")}) {
    open(bytes);
    EXPECT_TRUE(at_end_of_records(shell, InputFile::data_set())) << bytes.size();
    InputFile::data_set().close(files);
  }
  open(as_written("01001, 0 , 1 \n\n  \n"));
  Record record;
  EXPECT_FALSE(at_end_of_records(shell, InputFile::data_set()));
  ASSERT_TRUE(read_record(shell, InputFile::data_set(), 1, record));
  EXPECT_TRUE(at_end_of_records(shell, InputFile::data_set()));
}

TEST_F(Records, ARecordCutShortByTheEndIsReportedAndIgnored) {
  // The first text lacks the last value of its second record, the second has only the code there.
  for (std::string text : {"01001, 0 , 1 , 0 , 2 \n01003, 0 , 5 , 0 \n", "01001, 0 , 1 , 0 , 2 \n01003\n"}) {
    console.out.clear();
    open(as_written(text));
    Record record;
    ASSERT_TRUE(read_record(shell, InputFile::data_set(), 2, record));
    // Something other than blanks is left, so this is not yet the end; only the read finds that
    // the record is cut short.
    EXPECT_FALSE(at_end_of_records(shell, InputFile::data_set()));
    EXPECT_FALSE(read_record(shell, InputFile::data_set(), 2, record));
    EXPECT_EQ(console.out, "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n");
    InputFile::data_set().close(files);
  }
}

TEST_F(Records, PiecesOfARecordAreWrittenAsItsPairsWereRead) {
  // Own forms, other spellings, a record over two lines, an incomplete last
  // record; each record written twice: its second pair alone, then both
  // pairs in two pieces.
  open(as_written(
      "01001, 0 , 32259 , 1 ,-10786.5 \n"
      "01003,1.0,007 , 2,1.5E3\n"
      "01005, 0 , 1 ,\n 1 , 2 \n"
      "01007, 0 , 5 \n"));
  ASSERT_TRUE(files.create(kOutputDataFile, "OUT.TXT"));
  Record record;
  while (!at_end_of_records(shell, InputFile::data_set()) && read_record(shell, InputFile::data_set(), 2, record)) {
    // The order lets two overlapping spans serve: the first element is the second pair alone, and
    // the two from pieces + 1 are both pairs in order. The views hold while OUT.TXT is written,
    // because only an operation on the input can change its buffer.
    const std::string_view pieces[] = {record.pairs(1, 2), record.pairs(0, 1), record.pairs(1, 2)};
    write_record(shell, kOutputDataFile, record.code, {pieces, 1});
    write_record(shell, kOutputDataFile, record.code, {pieces + 1, 2});
  }
  files.close_all();
  EXPECT_EQ(console.out, "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n");
  EXPECT_EQ(disk.bytes("OUT.TXT"),
            as_written("01001, 1 ,-10786.5 \n01001, 0 , 32259 , 1 ,-10786.5 \n"
                       "01003, 2 , 1500 \n01003, 1 , 7 , 2 , 1500 \n"
                       "01005, 1 , 2 \n01005, 0 , 1 , 1 , 2 \n"));
}

TEST_F(ShellFixture, WriteDictionaryLineWritesTheNameAsTheWholeLine) {
  ASSERT_TRUE(files.create(kDictionaryFile, "OUT.DCT"));
  // The comma and the trailing blank must survive, and the empty name must still give a line, or
  // later items would move up by one number.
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
  // "OUT.DAT" takes the first empty reply for its prompt. The second empty reply is itself a name
  // and is refused with 52, like the nine-character one. "pop80" and "b:city" match the inputs
  // despite their case, and "B:OUT" is accepted.
  replies({"OUT.DAT", "", "", "ABCDEFGHI", "pop80", "b:city", "B:OUT"});
  OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
  ASSERT_TRUE(create_output_data_set(shell, output, {"POP80", "B:CITY"}));
  const std::string differ = "OUTPUT FILE MUST DIFFER FROM INPUT FILES.\n";
  EXPECT_EQ(console.out, kOutputPrompt + "OUT.DAT\nDO NOT USE EXTENSION. HIT RETURN TO CONTINUE.\n" + kOutputPrompt +
                             "\nERROR  52 \n" + kOutputPrompt + "ABCDEFGHI\nERROR  52 \n" + kOutputPrompt + "pop80\n" +
                             differ + kOutputPrompt + "b:city\n" + differ + kOutputPrompt + "B:OUT\n");
  EXPECT_EQ(output.name().typed(), "B:OUT");
  EXPECT_EQ(disk.bytes("POP80.TXT"), "keep");
  EXPECT_EQ(disk.bytes("B:CITY.DCT"), "keep");
  // The data file waits for its dictionary; then both take their names.
  output.close_records();
  EXPECT_FALSE(disk.exists("B:OUT.TXT"));
  ASSERT_TRUE(output.write_names({}));
  EXPECT_EQ(disk.bytes("B:OUT.TXT"), as_written(""));
  EXPECT_EQ(disk.bytes("B:OUT.DCT"), as_written(""));
}

TEST_F(ShellFixture, CreateOutputDataSetNamesFirstReplacesAnOlderDictionary) {
  disk.put("OLD.DCT", "old contents");
  replies({"old"});
  OutputFiles output(shell, OutputFiles::Kind::kNamesFirst);
  // With no input names to differ from, an existing OLD.DCT does not stop the create.
  ASSERT_TRUE(create_output_data_set(shell, output, {}));
  ASSERT_TRUE(output.write_names_first({}));
  // The old dictionary stays readable after the new names are written; close() is what replaces
  // it.
  EXPECT_EQ(disk.bytes("OLD.DCT"), "old contents");
  output.close();
  EXPECT_EQ(disk.bytes("OLD.DCT"), as_written(""));
}

}  // namespace
}  // namespace datautil
