/*
 * Runs whole imports and exports on the fixture's disk and compares the bytes that come out. The
 * CSV side stays in memory, while the data sets are files that a test puts on the disk or reads
 * back from it. The two helpers close the files before they return, so the tests look at finished
 * output.
 */
#include "datautil/csv/csv_jobs.h"

#include <gtest/gtest.h>

#include "datautil/csv/memory_bytes.h"
#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

struct CsvJobs : ShellFixture {
  void SetUp() override { disk.drive('B'); }
  ChosenItems all(int count) {
    ChosenItems items;
    // Item numbers start at 1, while the slots that hold them start at 0.
    for (int k = 1; k <= count; ++k) items.numbers[static_cast<std::size_t>(items.count++)] = k;
    return items;
  }
  std::string export_of(const std::string& base, const RangeTable* ranges, const ChosenItems& items, bool flags) {
    ItemNameTable names;
    const OpenedDataSet opened = open_data_set_files(shell, base, InputFile::data_set());
    EXPECT_TRUE(opened.data);
    EXPECT_EQ(load_dictionary_file(shell, opened.dictionary, names), DictionaryLoad::kLoaded);
    MemorySink sink;
    CsvOutput out(sink);
    RecordJob job{DataSetName(base), names, {}, items};
    if (ranges != nullptr) {
      job.ranges = *ranges;
    } else {
      // Without a table from the test, the job takes every code.
      set_every_code_specification(job.ranges);
    }
    export_records(shell, job, flags, out);
    files.close_all();
    return sink.bytes;
  }
  ImportResult import(const std::string& csv, const std::string& base) {
    MemorySource source(csv);
    OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
    EXPECT_TRUE(output.create(base));
    ImportResult result = import_data_set(shell, source, output);
    files.close_all();
    return result;
  }
};

TEST_F(CsvJobs, ImportWritesTheDataSetAsASubsetWritesIt) {
  // In the data file a flag stands before its value, the reverse of the CSV. AREA has no flag
  // column, so its flag is written as 0. The last row has no line end and still counts as a
  // record.
  const ImportResult result = import("code,POP,POP FLAG,AREA\r\n01001,23456,1,-5\r\n01002,0.5,0,1e3", "B:OUT");
  EXPECT_FALSE(result.fault.set);
  EXPECT_EQ(result.records, 2);
  EXPECT_EQ(disk.bytes("B:OUT.TXT"), as_written("01001, 1 , 23456 , 0 ,-5 \n01002, 0 , .5 , 0 , 1000 \n"));
  EXPECT_EQ(disk.bytes("B:OUT.DCT"), as_written("POP\nAREA\n"));
}

// The data holds numbers whose two forms differ: .000000025 goes out as 2.5E-08 and must come back
// as .000000025. The item names hold a comma and quotes, so the header needs quoting too.
TEST_F(CsvJobs, AFlaggedExportImportsBackToTheSameBytes) {
  const std::string data = as_written(
      "01000, 0 , 9999999999999999 , 1 ,-1234567.890123456 \n"
      "01001, 1.000001 ,-.25 ,-3 , 1.5D+25 \n"
      "010010, 0 , 0 , 0 , .000000025 \n"
      "01002, 7 ,-9999999999999999 , 0 , .001 \n");
  const std::string names = as_written("TOTAL, ALL\n\"QUOTED\"\n");
  disk.put("IN.TXT", data);
  disk.put("IN.DCT", names);
  const std::string csv = export_of("IN", nullptr, all(2), true);
  EXPECT_EQ(csv,
            "code,\"TOTAL, ALL\",\"TOTAL, ALL FLAG\",\"\"\"QUOTED\"\"\",\"\"\"QUOTED\"\" FLAG\"\n"
            "01000,9999999999999999,0,-1234567.890123456,1\n"
            "01001,-0.25,1.000001,1.5E+25,-3\n"
            "010010,0,0,2.5E-08,0\n"
            "01002,-9999999999999999,7,0.001,0\n");
  EXPECT_FALSE(import(csv, "B:OUT").fault.set);
  EXPECT_EQ(disk.bytes("B:OUT.TXT"), data);
  EXPECT_EQ(disk.bytes("B:OUT.DCT"), names);
}

TEST_F(CsvJobs, ExportTakesTheRecordsOfTheRangesAndTheChosenItems) {
  disk.put("IN.TXT", as_written("01001, 0 , 1 , 0 , 2 \n01002, 0 , 3 , 0 , 4 \n01003, 0 , 5 , 0 , 6 \n"));
  disk.put("IN.DCT", as_written("A\nB\n"));
  RangeTable ranges;
  // The range ends at a code that no record has; 01002 and 01003 fall inside it, and item 2 is B,
  // which leaves the values 4 and 6.
  ranges.entry(1) = {"01002", "01009"};
  ranges.count = 1;
  ChosenItems items;
  items.numbers[0] = 2;
  items.count = 1;
  EXPECT_EQ(export_of("IN", &ranges, items, false), "code,B\n01002,4\n01003,6\n");
}

}  // namespace
}  // namespace datautil
