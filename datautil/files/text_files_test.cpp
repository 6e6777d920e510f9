/*
 * Checks the numbered text files against a fake disk and a fake console: how opening, writing,
 * closing, deleting and listing names succeed or fail, and when an output takes its name. A test
 * arranges the disk through its contents, its drive settings or a failure due at a counted
 * operation, then reads back the trap's last code, the console text and the disk. Recoverable
 * codes let the call return or end the request with ReturnToMenu; fatal ones arrive as EndProgram,
 * which expect_fatal awaits. GoogleTest builds the fixture anew for each test, so state carries
 * over only between the rounds of a loop inside one.
 */
#include "datautil/files/text_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datautil/files/control.h"
#include "datautil/files/text_files_fixture.h"

namespace datautil {
namespace {

// --- opening and the error codes -----------------------------------------------

TEST_F(Files, RecoverableOpenFailuresLeaveTheNumberFree) {
  const Opened missing = files.open_read(1, "MISSING.TXT");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error, kFileNotFound);
  EXPECT_EQ(trap.last_error, 53);
  EXPECT_FALSE(files.is_open(1));
  // Nine letters are one too many for a name, and the next case has an extension but no name. Both
  // are refused while parsing, before the disk is asked.
  EXPECT_EQ(files.open_read(1, "ABCDEFGHI.TXT").error, kBadFileNumber);
  EXPECT_EQ(trap.last_error, 52);
  EXPECT_EQ(files.create(1, ".TXT").error, kBadFileNumber);
  EXPECT_EQ(trap.last_error, 52);
  EXPECT_EQ(console.out, "ERROR  53 \nERROR  52 \nERROR  52 \n");
  disk.put("MISSING.TXT", "");
  // The same number opens now because a refused open returns before the slot's mode is set.
  EXPECT_TRUE(files.open_read(1, "MISSING.TXT"));
}

TEST_F(Files, AFileNumberNotOpenInItsModeStopsTheProgram) {
  open("X");
  // The first two slips are stopped by use(), the third by the range check in start(), before its
  // name is parsed.
  const std::function<void()> slips[] = {
      [&] { files.write(1, "x"); },       // open for reading
      [&] { files.read_line(2, text); },  // not open
      [&] { files.open_read(4, "X.TXT"); },
  };
  for (const auto& slip : slips) {
#ifdef NDEBUG
    console.out.clear();
    expect_fatal(kBadFileNumber, slip);
    EXPECT_EQ(console.out, "ERROR  52 \n\nBad file number in MASTER MENU\n");
#else
    // With assertions on, the slip dies in a child process. The pattern is the part that the
    // assertion texts of misused() and start() share.
    EXPECT_DEATH(slip(), "file number");
#endif
  }
}

TEST_F(Files, AFailedReadIsNeverTheEndOfTheFile) {
  // Whatever the code, also one that the trap lets pass elsewhere.
  for (ErrorCode code : {kDeviceIoError, kDiskWriteProtect}) {
    open("TOTPOP\r\n");
    // Armed after the open, so that the count of one falls on the read and not on an earlier
    // operation.
    disk.fail_at(1, code);
    expect_fatal(code, [&] { files.read_line(1, text); });
    // Frees number 1; otherwise the next round's open would be refused with kFileAlreadyOpen.
    files.close_all_quietly();
  }
}

TEST_F(Files, CreateOnAWriteProtectedDisk) {
  disk.drive('B').write_protected = true;
  EXPECT_FALSE(files.create(1, "B:OUT.TXT"));
  EXPECT_EQ(trap.last_error, 70);
  EXPECT_FALSE(files.is_open(1));
  EXPECT_FALSE(disk.exists("B:OUT.TXT"));
}

TEST_F(Files, WriteProtectWhileWritingEndsTheRequest) {
  // The bare call is there for its effect: it sets up drive B. A drive never set up answers 71, as
  // in the NoSuchDrive case.
  disk.drive('B');
  ASSERT_TRUE(files.create(1, "B:OUT.TXT"));
  disk.drive('B').write_protected = true;
  // Both calls stand inside because the bytes may stay in the buffer until close; whichever call
  // meets the protected disk must end the request.
  EXPECT_THROW(
      {
        files.write(1, "DATA");
        files.close(1);
      },
      ReturnToMenu);
  EXPECT_EQ(console.out, "ERROR  70 \n");
  EXPECT_FALSE(files.is_open(1));
  files.close_all();  // nothing left to write
  EXPECT_EQ(console.out, "ERROR  70 \n");
}

TEST_F(Files, CloseAllClosesTheOthersAfterAWriteProtectError) {
  disk.drive('B');
  ASSERT_TRUE(files.create(1, "B:ONE.TXT"));
  ASSERT_TRUE(files.create(2, "TWO.TXT"));
  disk.drive('B').write_protected = true;
  // close_all() catches the ReturnToMenu of file 1, goes on to file 2 and throws again only after
  // the last number.
  EXPECT_THROW(files.close_all(), ReturnToMenu);
  EXPECT_FALSE(files.is_open(1));
  EXPECT_FALSE(files.is_open(2));
  EXPECT_EQ(disk.bytes("TWO.TXT"), as_blocks(""));
}

TEST_F(Files, DiskFullWhileWritingClosesTheFile) {
  disk.drive().capacity = 100000;
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  // The loop offers 10000 * 40 = 400000 bytes. The buffer can keep back only 65536 of them, so the
  // capacity of 100000 is passed during a write and no close is needed.
  expect_fatal(61, [&] {
    for (int i = 0; i < 10000; ++i) files.write(1, "0123456789012345678901234567890123456789");
  });
  EXPECT_FALSE(files.is_open(1));
  // Nothing cut is put in place, and the temporary file is gone.
  EXPECT_FALSE(disk.exists("OUT.TXT"));
  EXPECT_TRUE(disk.temporaries().empty());
}

// A fatal error, one code a case: what is set up, then what stops with it.
struct FatalCase {
  const char* name;
  // Plain function pointers hold only lambdas without captures, so the disk and the files come in
  // as arguments. The void result is what allows ASSERT_TRUE inside.
  void (*arrange)(FakeDisk& disk, TextFiles& files);
  void (*act)(TextFiles& files);
  int code;
  bool closes_file_1;  // file 1 was being created or written: it is closed
};

void open_x(FakeDisk& disk, TextFiles& files) {
  disk.put("IN.TXT", "X");
  ASSERT_TRUE(files.open_read(1, "IN.TXT"));
}

const FatalCase kFatalCases[] = {
    {"NumberInUse", open_x, [](TextFiles& files) { files.create(1, "OTHER.TXT"); }, 55, false},
    {"CreateOfAFileOpenUnderAnotherNumber", open_x, [](TextFiles& files) { files.create(2, "in.txt"); }, 55, false},
    {"FullDirectory",
     [](FakeDisk& disk, TextFiles&) {
       // One file is allowed and ONE.TXT is that file, so the create finds no room.
       disk.drive().max_files = 1;
       disk.put("ONE.TXT", "");
     },
     [](TextFiles& files) { files.create(1, "TWO.TXT"); }, 67, true},
    {"DriveNotReady", [](FakeDisk& disk, TextFiles&) { disk.drive('B').ready = false; },
     [](TextFiles& files) { files.open_read(1, "B:IN.TXT"); }, 71, false},
    {"NoSuchDrive", [](FakeDisk&, TextFiles&) {}, [](TextFiles& files) { files.open_read(1, "C:IN.TXT"); }, 71,
     false},
    {"NamesOnADriveNotReady", [](FakeDisk& disk, TextFiles&) { disk.drive('B').ready = false; },
     [](TextFiles& files) { files.matching_names("B:*.*"); }, 71, false},
    {"ReadFailure",
     [](FakeDisk& disk, TextFiles& files) {
       disk.put("IN.TXT", "DATA\r\n");
       ASSERT_TRUE(files.open_read(1, "IN.TXT"));
       // Set after the open, so that the read is what fails.
       disk.drive().io_error = true;
     },
     [](TextFiles& files) {
       std::string line;
       files.read_line(1, line);
     },
     57, false},
    {"DiskFullAtClose",
     [](FakeDisk& disk, TextFiles& files) {
       // Less than one 128-byte block: the four bytes wait in the buffer, and the block that close
       // writes does not fit.
       disk.drive().capacity = 100;
       ASSERT_TRUE(files.create(1, "OUT.TXT"));
       files.write(1, "DATA");
     },
     [](TextFiles& files) { files.close(1); }, 61, true},
};

class FatalError : public Files, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalError, StopsWithItsCode) {
  const FatalCase& c = GetParam();
  c.arrange(disk, files);
  expect_fatal(c.code, [&] { c.act(files); });
  // False claims nothing about file 1: in the cases with code 55 it is still open for reading, in
  // others it was never opened.
  if (c.closes_file_1) {
    EXPECT_FALSE(files.is_open(1));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FatalError, ::testing::ValuesIn(kFatalCases),
                         [](const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

// --- outputs put in place ----------------------------------------------------

TEST_F(Files, AnOutputTakesItsNameOnlyWhenClosedWhole) {
  disk.put("OUT.TXT", "old");
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  files.write(1, "NEW");
  EXPECT_EQ(disk.bytes("OUT.TXT"), "old");
  EXPECT_EQ(disk.temporaries().size(), 1u);
  EXPECT_EQ(matching(files, "*.*"), std::vector<std::string>{"OUT.TXT"});  // no listing shows it
  files.close(1);
  EXPECT_EQ(disk.bytes("OUT.TXT"), as_blocks("NEW"));
  EXPECT_TRUE(disk.temporaries().empty());
  EXPECT_EQ(disk.flushed, std::vector<std::string>{"OUT.TXT"});
}

TEST_F(Files, ADataSetTakesItsNamesTogetherDataFileFirstUnderTheFolderLock) {
  // Either file may be closed first; the order of placing expected below is the same in both
  // rounds.
  for (Output first : {Output::kDataFile, Output::kDictionary}) {
    disk.put("B:OUT.DCT", "old");
    disk.placed.clear();
    const bool data_first = first == Output::kDataFile;
    ASSERT_TRUE(files.create(2, data_first ? "B:OUT.TXT" : "B:OUT.DCT", first));
    files.close(2);
    EXPECT_EQ(disk.bytes("B:OUT.DCT"), "old") << "the first waits";
    EXPECT_TRUE(disk.placed.empty());
    ASSERT_TRUE(files.create(3, data_first ? "B:OUT.DCT" : "B:OUT.TXT",
                             data_first ? Output::kDictionary : Output::kDataFile));
    files.write(3, "X");
    files.close(3);
    EXPECT_EQ(disk.placed, (std::vector<std::string>{"OUT.TXT LOCKED", "OUT.DCT LOCKED"}));
    EXPECT_TRUE(disk.temporaries('B').empty());
  }
}

TEST_F(Files, DroppedOutputsLeaveTheNamesAsTheyWere) {
  disk.put("ONE.TXT", "old");
  const std::function<void()> drops[] = {
      [&] { files.close_all_quietly(); },
      [&] { files.discard_outputs(); },
  };
  for (const auto& drop : drops) {
    open("input");
    ASSERT_TRUE(files.create(2, "ONE.DCT", Output::kDictionary));
    files.close(2);  // waits for its data file
    // Number 2 is free again although its dictionary still waits: close() moves the output out of
    // the slot before releasing it.
    ASSERT_TRUE(files.create(2, "ONE.TXT", Output::kDataFile));
    ASSERT_TRUE(files.create(3, "THREE.TXT"));
    files.write(2, "1");
    drop();
    EXPECT_FALSE(files.is_open(2));
    EXPECT_FALSE(files.is_open(3));
    EXPECT_EQ(disk.bytes("ONE.TXT"), "old");
    EXPECT_FALSE(disk.exists("ONE.DCT"));
    EXPECT_FALSE(disk.exists("THREE.TXT"));
    EXPECT_TRUE(disk.temporaries().empty());
    EXPECT_EQ(console.out, "");
    // Only discard_outputs() leaves the input open; after close_all_quietly() this does nothing.
    files.close(1);
  }
}

TEST_F(Files, APairWhoseDictionaryCannotTakeItsNameLeavesTheOldPairWhole) {
  disk.put("OUT.DCT", "old dictionary");
  disk.put("OUT.TXT", "old data");
  ASSERT_TRUE(files.create(2, "OUT.TXT", Output::kDataFile));
  files.close(2);
  ASSERT_TRUE(files.create(3, "OUT.DCT", Output::kDictionary));
  disk.fail_at(6, kDiskMediaError);  // write, flush, close, lock, the data file's rename, then this one
  expect_fatal(kDiskMediaError, [&] { files.close(3); });
  // Guards the count above: if the order of disk operations changed, the failure could strike
  // another step and the checks below would prove nothing about the second rename.
  EXPECT_EQ(disk.failed_op, FakeDisk::Op::kRename);
  EXPECT_EQ(disk.bytes("OUT.TXT"), "old data");
  EXPECT_EQ(disk.bytes("OUT.DCT"), "old dictionary");
  EXPECT_TRUE(disk.temporaries().empty());
}

// --- delete and same file ------------------------------------------------------

TEST_F(Files, DeleteFile) {
  disk.put("B:OLD.TXT", "x");
  files.delete_file("b:old.txt");
  EXPECT_FALSE(disk.exists("B:OLD.TXT"));
  // A missing file is recoverable, so this call returns; the refused name below is fatal.
  files.delete_file("B:OLD.TXT");
  EXPECT_EQ(trap.last_error, 53);
  expect_fatal(64, [&] { files.delete_file("B:../OLD.TXT"); });
}

TEST_F(Files, DeleteOfAnOpenFile) {
  open("x");
  expect_fatal(55, [&] { files.delete_file("IN.TXT"); });
  EXPECT_TRUE(disk.exists("IN.TXT"));
}

TEST_F(Files, SameFile) {
  EXPECT_TRUE(files.same_file("pop80.txt", "POP80.TXT"));
  EXPECT_TRUE(files.same_file("a:x.dct", "A:X.DCT"));
  // A name without a drive is not taken as one on drive A.
  EXPECT_FALSE(files.same_file("A:X.DCT", "X.DCT"));
  EXPECT_FALSE(files.same_file("X.TXT", "X.DCT"));
  // Equal texts are not enough: a refused specification names no file, so the answer is false
  // before any comparison.
  EXPECT_FALSE(files.same_file(".TXT", ".TXT"));
}

// --- matching names ------------------------------------------------------------

TEST_F(Files, NamesMatchingAPattern) {
  for (const char* name : {"POP80.TXT", "POP80.DCT", "POP90.TXT", "NOEXT", "B:POP70.TXT"}) disk.put(name, "");
  using Names = std::vector<std::string>;
  EXPECT_EQ(matching(files, "POP?0.TXT"), (Names{"POP80.TXT", "POP90.TXT"}));
  EXPECT_EQ(matching(files, "*.*"), (Names{"NOEXT", "POP80.DCT", "POP80.TXT", "POP90.TXT"}));
  EXPECT_EQ(matching(files, "b:*.TXT"), (Names{"POP70.TXT"}));
  EXPECT_EQ(console.out, "");
}

TEST_F(Files, NoMatchingNameIsFileNotFound) {
  // Sets up an empty drive, so that the listing succeeds with no names instead of failing with 71.
  disk.drive('B');
  EXPECT_TRUE(files.matching_names("B:*.*").empty());
  EXPECT_EQ(trap.last_error, 53);
  EXPECT_EQ(console.out, "ERROR  53 \n");
  expect_fatal(64, [&] { files.matching_names("B:A/*.*"); });
}

}  // namespace
}  // namespace datautil
