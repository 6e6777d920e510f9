/*
 * Drives the error trap against a console held in memory and compares the printed text exactly,
 * blanks and empty lines included. Recoverable codes must return to the caller, while the others
 * must leave raise() by throwing EndProgram.
 */
#include "datautil/files/error_trap.h"

#include <gtest/gtest.h>

#include "datautil/files/control.h"
#include "datautil/console/fake_console.h"

namespace datautil {
namespace {

struct TrapFixture : ::testing::Test {
  FakeConsole console;
  Screen screen{console};
  ErrorTrap trap{screen};
};

TEST_F(TrapFixture, RecoverableErrorsPrintTheErrorLineAndNoteTheCode) {
  for (ErrorCode code : {kFileNotFound, kDiskWriteProtect, kBadFileNumber}) {
    console.out.clear();
    // Reset, so that a code left by the previous pass cannot satisfy the check below.
    trap.last_error = kOk;
    trap.raise(code);
    EXPECT_EQ(console.out, "ERROR  " + std::to_string(code) + " \n");
    EXPECT_EQ(trap.last_error, code);
  }
}

TEST_F(TrapFixture, OtherErrorsEndTheProgramWithTheReportNamingTheRoutine) {
  ErrorTrap::Routine outer(trap, "SUBSET OUTPUT");
  try {
    ErrorTrap::Routine inner(trap, "WRITE RECORD");
    trap.raise(kDiskFull);
    FAIL() << "raise returned";
  } catch (const EndProgram& end) {
    EXPECT_EQ(end.status, 2);
  }
  // The error line is already ended when the report starts a new line, which gives the empty line
  // between them.
  EXPECT_EQ(console.out, "ERROR  61 \n\nDisk full in WRITE RECORD\n");
  EXPECT_EQ(trap.last_error, 61);
}

TEST_F(TrapFixture, ACodeWithoutAMessageIsUnprintable) {
  EXPECT_THROW(trap.raise(static_cast<ErrorCode>(99)), EndProgram);
  EXPECT_EQ(console.out, "ERROR  99 \n\nUnprintable error in MASTER MENU\n");
}

TEST_F(TrapFixture, RoutineScopesRestoreTheOuterName) {
  {
    ErrorTrap::Routine r(trap, "LOAD DICTIONARY");
  }
  EXPECT_THROW(trap.raise(kInputPastEnd), EndProgram);
  EXPECT_NE(console.out.find("Input past end in MASTER MENU"), std::string::npos);
}

}  // namespace
}  // namespace datautil
