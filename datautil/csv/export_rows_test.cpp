/*
 * Takes records from data set text to CSV bytes. rows() stores the text as IN.TXT, opens it as the
 * data set and passes each record read to an ExportEmitter, then flushes and returns what the sink
 * holds. The sink and the output belong to the fixture, so the output of several calls within one
 * test adds up.
 */
#include "datautil/csv/export_rows.h"

#include <gtest/gtest.h>

#include "datautil/csv/memory_bytes.h"
#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

struct ExportRows : ShellFixture {
  MemorySink sink;
  CsvOutput out{sink};
  ItemNameTable names;

  // Item numbers count from 1, and their order here is the order of the columns.
  ChosenItems items(std::initializer_list<int> numbers) {
    ChosenItems chosen;
    for (int n : numbers) chosen.numbers[static_cast<std::size_t>(chosen.count++)] = n;
    return chosen;
  }
  // The CSV rows of every record of `data` (records of `count` pairs).
  std::string rows(const std::string& data, int count, const ChosenItems& chosen, bool flags) {
    disk.put("IN.TXT", as_written(data));
    EXPECT_TRUE(InputFile::data_set().open(files, "IN.TXT"));
    ExportEmitter emitter(out, chosen, flags);
    Record record;
    while (!at_end_of_records(shell, InputFile::data_set()) && read_record(shell, InputFile::data_set(), count, record))
      emitter.emit(record);
    // The rows may still wait in the output's buffer; the sink is complete only after this.
    out.flush();
    return sink.bytes;
  }
};

TEST_F(ExportRows, TheHeaderNamesTheChosenItemsInOrderWithTheirFlagColumns) {
  names.names = {"POP 1980  ", "AGE 5-17, MALE", " SO-CALLED \"URBAN\""};
  names.count = 3;
  // "POP 1980  " is quoted for its trailing blanks; with " FLAG" after it the name no longer ends
  // in a blank and stands bare.
  write_csv_header(out, names, items({3, 1}), true);
  write_csv_header(out, names, items({2}), false);
  out.flush();
  EXPECT_EQ(sink.bytes,
            "code,\" SO-CALLED \"\"URBAN\"\"\",\" SO-CALLED \"\"URBAN\"\" FLAG\",\"POP 1980  \",POP 1980   FLAG\n"
            "code,\"AGE 5-17, MALE\"\n");
}

TEST_F(ExportRows, EachRecordIsARowOfValuesAndFlagsAsExactDecimals) {
  // A record holds each flag before its value, a CSV row the value first. The third and fourth
  // items of text also probe the switch to an exponent: .0000001 stays 0.0000001, while -.00000001
  // becomes -1E-08.
  const std::string data =
      "01001, 0 , 2643226 , 1 , 6.8 \n"
      "010010,-1.5 ,-.25 , 1.000001 , 9999999999999999 \n"
      "01002, 0 , 1.5D+25 , 1E+21 , 2.5D-08 \n"
      "01003, 0 , .0000001 ,-.01 ,-.00000001 \n"
      "01004, 0 , 1234567.890123456 , 0 ,-.1234567890123456 \n"
      "01005,-1 , 0 , 0 , 1000000000000000 \n";
  EXPECT_EQ(rows(data, 2, items({1, 2}), true),
            "01001,2643226,0,6.8,1\n"
            "010010,-0.25,-1.5,9999999999999999,1.000001\n"
            "01002,1.5E+25,0,2.5E-08,1E+21\n"
            "01003,0.0000001,0,-1E-08,-0.01\n"
            "01004,1234567.890123456,0,-0.1234567890123456,0\n"
            "01005,0,-1,1000000000000000,0\n");
}

TEST_F(ExportRows, AChosenOrderWithoutFlags) {
  EXPECT_EQ(rows("01001, 0 , 1 , 0 , 2 , 0 , 3 \n", 3, items({3, 1}), false), "01001,3,1\n");
}

TEST_F(ExportRows, AFailedWriteStopsTheExport) {
  sink.room = 10;
  // This fills the buffer exactly and must not throw; the failure is due with the next byte.
  out.put(std::string(CsvOutput::kBufferSize, 'x'));
  EXPECT_THROW(out.put("y"), CsvWriteFailed);
}

}  // namespace
}  // namespace datautil
