// The one output type: a data set takes its names only once both files are
// written, data file first; a refused second file drops the first; an output
// whose object ends unfinished leaves the old files; a host file goes
// through the host paths and takes its name at its commit.
#include "datautil/dataset/output_files.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/shell_fixture.h"

namespace datautil {
namespace {

ItemNameTable names_of(std::initializer_list<const char*> names) {
  ItemNameTable table;
  for (const char* name : names) table.names[static_cast<std::size_t>(table.count++)] = name;
  return table;
}

struct OutputFilesTest : ShellFixture {
  void SetUp() override {
    disk.put("B:OUT.TXT", "old data");
    disk.put("B:OUT.DCT", "old names");
    trap.keep_recoverable_quiet();
  }
  // The old files under their names, and no temporary left unless `writing`.
  void expect_old(bool writing = false) {
    EXPECT_EQ(disk.bytes("B:OUT.TXT"), "old data");
    EXPECT_EQ(disk.bytes("B:OUT.DCT"), "old names");
    EXPECT_EQ(disk.temporaries('B').empty(), !writing);
  }
};

TEST_F(OutputFilesTest, ADataSetTakesItsNamesOnceBothFilesAreWrittenInEitherOrder) {
  const std::string_view pieces[] = {", 0 , 5 "};
  for (const auto kind : {OutputFiles::Kind::kRecordsFirst, OutputFiles::Kind::kNamesFirst}) {
    SCOPED_TRACE(static_cast<int>(kind));
    SetUp();
    OutputFiles output(shell, kind);
    ASSERT_TRUE(output.create("B:OUT"));
    if (kind == OutputFiles::Kind::kRecordsFirst) {
      output.write_record("01001", pieces);
      output.close_records();
      expect_old(true);
      ASSERT_TRUE(output.write_names(names_of({"POP"})));
    } else {
      ASSERT_TRUE(output.write_names_first(names_of({"POP"})));
      output.write_record("01001", pieces);
      expect_old(true);
      output.close();
    }
    EXPECT_EQ(disk.bytes("B:OUT.TXT"), as_written("01001, 0 , 5 \n"));
    EXPECT_EQ(disk.bytes("B:OUT.DCT"), as_written("POP\n"));
    EXPECT_EQ(disk.placed, (std::vector<std::string>{"OUT.TXT LOCKED", "OUT.DCT LOCKED"}));
    disk.placed.clear();
  }
}

TEST_F(OutputFilesTest, ARefusedSecondFileDropsTheFirst) {
  for (const auto kind : {OutputFiles::Kind::kRecordsFirst, OutputFiles::Kind::kNamesFirst}) {
    SCOPED_TRACE(static_cast<int>(kind));
    OutputFiles output(shell, kind);
    ASSERT_TRUE(output.create("B:OUT"));
    Opened second;
    if (kind == OutputFiles::Kind::kRecordsFirst) {
      output.close_records();
      disk.fail_at(1, kDiskWriteProtect);  // the dictionary's create
      second = output.write_names(names_of({"POP"}));
    } else {
      // The data file's create, once the names are flushed.
      disk.on_flush = [&] { disk.drive('B').write_protected = true; };
      second = output.write_names_first(names_of({"POP"}));
      disk.on_flush = nullptr;
      disk.drive('B').write_protected = false;
    }
    EXPECT_EQ(second.error, kDiskWriteProtect);
    expect_old();
  }
}

TEST_F(OutputFilesTest, AnOutputThatEndsUnfinishedLeavesTheOldFiles) {
  {
    OutputFiles output(shell, OutputFiles::Kind::kRecordsFirst);
    ASSERT_TRUE(output.create("B:OUT"));
    output.close_records();
  }
  expect_old();
  {
    OutputFiles file(shell, OutputFiles::Kind::kSingleFile);
    ASSERT_TRUE(file.create("B:OUT.TXT"));
    file.write("new");
  }
  expect_old();
}

TEST_F(OutputFilesTest, AHostFileTakesItsNameAtItsCommit) {
  shell.paths = &disk;
  disk.drive(FakeDisk::kPaths).files["out.csv"] = "old";
  OutputFiles file(shell, OutputFiles::Kind::kHostFile);
  int host_error = 0;
  ASSERT_EQ(file.create_host_file("out.csv", host_error), kOk);
  EXPECT_TRUE(file.host_path().starts_with(".out.csv.")) << file.host_path();
  ASSERT_EQ(file.write_bytes("a,b\n", 4), kOk);
  EXPECT_EQ(disk.drive(FakeDisk::kPaths).files["out.csv"], "old");
  ASSERT_EQ(file.commit(), kOk);
  EXPECT_EQ(disk.drive(FakeDisk::kPaths).files["out.csv"], "a,b\n");
  EXPECT_TRUE(disk.temporaries(FakeDisk::kPaths).empty());
}

}  // namespace
}  // namespace datautil
