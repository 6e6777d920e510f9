// Every request that writes, run through the master menu on a disk in memory
// whose Nth operation fails, for every N up to the operations of a clean run
// and every host failure. Each run must end as the error trap says for that
// code at that place, never by a crash; no input may change; every output
// name holds either what it held before (nothing, here) or the clean run's
// whole file, the two files of a data set both or neither, and no temporary
// file is left; an output that the screen reports in place is complete. The
// clean runs also show that every written file reaches the disk (flush)
// before its count line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datautil/console/fake_console.h"
#include "datautil/files/error_codes.h"
#include "datautil/files/fake_disk.h"
#include "datautil/request_scenarios.h"

namespace datautil {
namespace {

struct Outcome {
  std::string out;
  int status = 0;
  std::map<std::string, std::string> files;  // every file of drives A and B after the run
  std::vector<std::pair<std::string, std::size_t>> flushes;  // file, screen length then
  std::vector<std::string> temporaries;  // of drives A and B
  std::size_t operations = 0;
  std::optional<FakeDisk::Op> failed_op;
};

// Runs the scenario through the master menu as main does, on the inputs and
// the `older` files.
Outcome run(const Scenario& scenario, std::size_t fail_at = 0, ErrorCode code = kOk,
            const std::map<std::string, std::string>& older = {}) {
  FakeConsole console(scenario.replies);
  FakeDisk disk;
  disk.drive('A');
  disk.drive('B');
  for (const auto& [name, bytes] : kInputs) disk.put(name, bytes);
  for (const auto& [name, bytes] : older) disk.put(name, bytes);
  Outcome result;
  disk.on_flush = [&] { result.flushes.emplace_back(disk.flushed.back(), console.out.size()); };
  if (fail_at != 0) disk.fail_at(fail_at, code);
  result.status = run_scenario(console, disk);
  result.out = console.out;
  for (char letter : {'A', 'B'}) {
    for (const auto& [name, bytes] : disk.drive(letter).files)
      if (!name.starts_with(".")) result.files[std::string(1, letter) + ":" + name] = bytes;
    for (const std::string& name : disk.temporaries(letter)) result.temporaries.push_back(name);
  }
  result.operations = disk.operations;
  result.failed_op = disk.failed_op;
  return result;
}

std::string error_line(int code) { return "ERROR  " + std::to_string(code) + " \n"; }

TEST(DiskFaults, CleanRunsFlushEveryOutputBeforeItsReport) {
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.what);
    Outcome clean = run(s);
    ASSERT_EQ(clean.status, 0) << clean.out;
    EXPECT_TRUE(clean.temporaries.empty());
    for (const auto& [report, file, placed] : s.reports) {
      const std::size_t shown = clean.out.find(report);
      ASSERT_NE(shown, std::string::npos) << clean.out;
      ASSERT_TRUE(clean.files.count(file)) << file;
      bool flushed = false;
      for (const auto& [name, screen_length] : clean.flushes)
        if (file.substr(2) == name && screen_length <= shown) flushed = true;
      EXPECT_TRUE(flushed) << file << " reached the disk only after: " << report;
    }
  }
}

TEST(DiskFaults, EveryOperationFailingWithEveryHostFailure) {
  using Op = FakeDisk::Op;
  const ErrorCode codes[] = {kDiskNotReady, kDiskWriteProtect, kDiskFull, kTooManyFiles, kDeviceIoError, kOutOfMemory};
  for (const Scenario& s : kScenarios) {
    const Outcome clean = run(s);
    ASSERT_EQ(clean.status, 0) << s.what;
    for (std::size_t n = 1; n <= clean.operations; ++n) {
      for (ErrorCode code : codes) {
        Outcome faulted = run(s, n, code);
        ASSERT_TRUE(faulted.failed_op.has_value());
        const Op op = *faulted.failed_op;
        // The host reports a refused permission while reading as a media
        // error, never as write protection.
        if (code == kDiskWriteProtect && (op == Op::kOpen || op == Op::kRead || op == Op::kList || op == Op::kLock))
          continue;
        SCOPED_TRACE(std::string(s.what) + ": operation " + std::to_string(n) + " (kind " +
                     std::to_string(static_cast<int>(op)) + ") failing with " + std::to_string(code));

        for (const auto& [name, bytes] : kInputs) EXPECT_TRUE(faulted.files.at(name) == bytes) << name;
        // Outputs appear whole or not at all, a data set's files together.
        EXPECT_TRUE(faulted.temporaries.empty()) << faulted.temporaries.front();
        std::vector<std::string> outputs = s.outputs;
        for (const std::string& base : s.data_sets) {
          EXPECT_EQ(faulted.files.count(base + ".TXT"), faulted.files.count(base + ".DCT")) << base;
          outputs.push_back(base + ".TXT");
          outputs.push_back(base + ".DCT");
        }
        for (const std::string& file : outputs) {
          if (faulted.files.count(file) == 0) continue;
          EXPECT_TRUE(clean.files.count(file) && faulted.files[file] == clean.files.at(file)) << file << " is cut";
        }
        for (const auto& [report, file, placed] : s.reports) {
          if (placed && faulted.out.find(report) != std::string::npos) {
            EXPECT_TRUE(faulted.files.count(file)) << file;
          }
        }

        const std::size_t at = faulted.out.find(error_line(code));
        if (at == std::string::npos) {
          // Only the close of a file that was read may fail unseen: nothing is lost.
          EXPECT_EQ(op, Op::kClose);
          EXPECT_EQ(faulted.out, clean.out);
          continue;
        }
        const std::string after = faulted.out.substr(at + error_line(code).size());
        if (code == kDiskWriteProtect) {
          // At a create the notice; after the create the request ends; a
          // delete goes on.
          EXPECT_NE(faulted.status, 2) << faulted.out;
          const bool expected = after.starts_with("DISK TO RECEIVE OUTPUT FILE IS WRITE PROTECTED.") ||
                                after.starts_with("\fMASTER MENU") || op == Op::kDelete;
          EXPECT_TRUE(expected) << after;
        } else {
          // Fatal: an empty line, the message and the routine, and the end.
          EXPECT_EQ(faulted.status, 2);
          const std::string report = std::string("\n") + error_message(code) + " in ";
          EXPECT_TRUE(after.starts_with(report)) << after;
          // The routine named is one of the request, never the frame.
          EXPECT_FALSE(after.ends_with(" in MASTER MENU\n")) << after;
          EXPECT_EQ(after.find('\n', report.size()), after.size() - 1) << after;
        }
      }
    }
  }
}

TEST(DiskFaults, AFullDiskNeverCutsAnOutputAndLeavesTheOlderOnesAsTheyWere) {
  const std::map<std::string, std::string> older = {
      {"B:BOTH.TXT", "older data"}, {"B:BOTH.DCT", "older names"}, {"B:NAMES", "older copy"}};
  for (const Scenario& s : kScenarios) {
    if (s.what != std::string("combine") && s.what != std::string("names merge")) continue;
    const Outcome clean = run(s, 0, kOk, older);
    std::size_t writes = 0;
    for (std::size_t n = 1; n <= clean.operations; ++n) {
      const Outcome faulted = run(s, n, kDiskFull, older);
      if (faulted.failed_op != FakeDisk::Op::kWrite) continue;
      SCOPED_TRACE(std::string(s.what) + ": operation " + std::to_string(n));
      ++writes;
      EXPECT_EQ(faulted.status, 2);
      EXPECT_NE(faulted.out.find(error_line(kDiskFull) + "\nDisk full in "), std::string::npos);
      for (const auto& [name, bytes] : older) EXPECT_TRUE(faulted.files.at(name) == bytes) << name;
      EXPECT_TRUE(faulted.temporaries.empty());
    }
    EXPECT_GE(writes, 2u) << s.what;
  }
}

}  // namespace
}  // namespace datautil
