/*
 * Runs the whole dialogue on a disk in memory and checks that a disk filling up in the record pass
 * ends the program with the routine named.
 */
#include "datautil/combine/vertical_combine.h"

#include <gtest/gtest.h>

#include "testsupport/shell_fixture.h"
#include "datautil/files/control.h"

namespace datautil {
namespace {

struct VerticalCombine : ShellFixture {
  void SetUp() override {
    disk.put("POP.TXT", as_written("01001, 0 , 1 \n"));
    disk.put("POP.DCT", as_written("ITEM\n"));
  }
};

TEST_F(VerticalCombine, AFullDiskIsAFatalErrorNamedByItsRoutine) {
  disk.drive('B').capacity = 200;  // room for the dictionary, not for the records
  std::string records;
  // POP is combined with itself, so every ID matches; 20 lines of at least 14 characters make 280,
  // over the capacity of 200.
  for (int k = 0; k < 20; ++k) records += "0100" + std::to_string(k % 10) + ", 0 , 1 \n";
  disk.put("POP.TXT", as_written(records));
  replies({"POP", "POP", "B:OUT", "1"});
  EXPECT_THROW(vertical_combine(shell), EndProgram);
  EXPECT_TRUE(console.out.ends_with("ERROR  61 \n\nDisk full in COMBINE RECORDS\n")) << console.out;
}

}  // namespace
}  // namespace datautil
