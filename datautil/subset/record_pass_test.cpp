/*
 * Runs record_pass over small data files put on the fixture's disk and checks which records come
 * out, their count and the out-of-order mark. The table-driven test varies file order and entry
 * order and compares codes alone; the second test compares a whole record's text, which the pass
 * has to keep while it reads on.
 */
#include "datautil/subset/record_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

// Keeps the code and the pairs of every record taken.
struct KeptRecords : RecordEmitter {
  std::vector<std::string> taken;
  // The pairs' text begins with the comma after the code, so the joined string is the record's
  // line as the file has it, such as "01005, 1 , 2.5 ". It is copied into a string because a
  // record's text may be gone once the next one is read.
  void emit(const Record& record) override { taken.push_back(record.code + std::string(record.pairs(0, 1))); }
};

// The codes of a data file of one-item records, each code's line "code, 0 , 1 ".
std::string records_of(const std::vector<std::string>& codes) {
  std::string lines;
  for (const std::string& code : codes) lines += code + ", 0 , 1 \n";
  return as_written(lines);
}

// Two rules decide most of the less obvious rows. Passing over stops at the last record: with
// entry 09000-09999 the pass moves on to 01007 and stays there, so the later entry 01001-01007
// takes just that one. After a step down in the file the code is checked against both ends of the
// entry: in 01001, 01009, 01003 with entry 01005-01009, the step to 01003 fails the start and ends
// the taking with one record.
TEST_F(ShellFixture, TheRecordPassTakesTheRecordsOfItsEntriesInFileOrder) {
  using Codes = std::vector<std::string>;
  using Entries = std::vector<RangeEntry>;
  const Codes in_order{"01001", "01003", "01005", "01007"};
  struct Case {
    const char* what;
    Codes file;
    Entries entries;
    Codes taken;
    bool out_of_order;
  };
  const Case cases[] = {
      {"one range over every record", in_order, {{"01001", "01007"}}, in_order, false},
      {"a range inside the file", in_order, {{"01002", "01005"}}, {"01003", "01005"}, false},
      {"overlapping ranges take each record once", in_order, {{"01001", "01003"}, {"01003", "01005"}},
       {"01001", "01003", "01005"}, false},
      {"entries between the codes take nothing", in_order, {{"01004", "01004"}, {"01006", "01006"}}, {}, false},
      {"the last record is never passed over: a later entry takes it", in_order,
       {{"09000", "09999"}, {"01001", "01007"}}, {"01007"}, false},
      {"the last record taken ends the pass", in_order, {{"01005", "01009"}, {"01001", "01003"}},
       {"01005", "01007"}, false},
      {"records passed over for an earlier entry are not met again", in_order,
       {{"01004", "01005"}, {"01001", "01003"}, {"01007", "01007"}}, {"01005", "01007"}, false},
      {"a code below the one before it", {"01005", "01003", "01007"}, {{"01001", "01009"}},
       {"01005", "01003", "01007"}, true},
      {"a code going down below the range's start ends it", {"01001", "01009", "01003"}, {{"01005", "01009"}},
       {"01009"}, true},
      {"no record", {}, {{"01001", "01009"}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case puts a new IN.TXT, so the file the case before left open is closed first.
    files.close_all();
    disk.put("IN.TXT", records_of(c.file));
    ASSERT_TRUE(InputFile::data_set().open(files, "IN.TXT"));
    RangeTable table;
    table.count = static_cast<int>(c.entries.size());
    // Table entries are numbered from 1, the vector from 0.
    for (std::size_t k = 0; k < c.entries.size(); ++k) table.entry(static_cast<int>(k) + 1) = c.entries[k];
    KeptRecords kept;
    // The 1 is the number of pairs in a record, which must match the single pair that records_of
    // writes after each code.
    const RecordPassResult pass = record_pass(shell, table, 1, kept);
    Codes taken;
    for (const std::string& record : kept.taken) taken.push_back(record.substr(0, record.find(',')));
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(pass.records, static_cast<int>(c.taken.size()));
    EXPECT_EQ(pass.out_of_order, c.out_of_order);
  }
  // The pass reports a file out of order through its result alone; the warning on the screen is
  // left to out_of_order_warning, so even those cases print nothing.
  EXPECT_EQ(console.out, "");
}

// The second entry starts below the first, so the pass keeps the text of a passed-over record
// before it reads the next. Without that, the refilled buffer could spoil 01005 before the second
// entry takes it.
TEST_F(ShellFixture, ARecordPassedOverAndTakenForALaterLowerEntryKeepsItsText) {
  // 01005 lies below the first entry and is passed over; the file ends
  // inside the next record, after blanks that refill the read buffer more
  // than once; the second entry, which starts lower, takes 01005 whole.
  disk.put("IN.TXT", as_written("01005, 1 , 2.5 \n01008, 1 ," + std::string(200000, ' ')));
  ASSERT_TRUE(InputFile::data_set().open(files, "IN.TXT"));
  RangeTable table;
  table.count = 2;
  table.entry(1) = {"01007", "01009"};
  table.entry(2) = {"01001", "01006"};
  KeptRecords kept;
  const RecordPassResult pass = record_pass(shell, table, 1, kept);
  EXPECT_EQ(pass.records, 1);
  EXPECT_EQ(kept.taken, std::vector<std::string>{"01005, 1 , 2.5 "});
  // The message comes from reading the cut-off record 01008; 01005 then counts as the last record.
  EXPECT_EQ(console.out, "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n");
}

}  // namespace
}  // namespace datautil
