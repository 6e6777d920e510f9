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
  void emit(const Record& record) override { taken.push_back(record.code + std::string(record.pairs(0, 1))); }
};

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
  EXPECT_EQ(console.out, "LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.\n");
}

}  // namespace
}  // namespace datautil
