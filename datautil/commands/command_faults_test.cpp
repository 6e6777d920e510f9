// The commands that write, run on a disk in memory whose Nth operation
// fails, for every N up to the operations of a clean run and the host
// failures that a command meets. Each run ends with status 0 and the clean
// run's files, with status 1 and one line on the report console, or with
// status 2 and the fatal report; a run that did not finish leaves the old
// output as it was (where the failure came while the data set's files took
// their names: each file old, new or gone), no run leaves a temporary file or changes
// an input. The CSV files of export and import are host paths of the same
// disk.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datautil/commands/command_line.h"
#include "datautil/commands/command_shell.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"
#include "testsupport/as_written.h"

namespace datautil {
namespace {

using testsupport::as_written;

std::map<std::string, std::string> make_files() {
  std::string city, houses, reference;
  for (int code = 10000; code < 12000; ++code) {
    const std::string id = std::to_string(code);
    city += id + ", 1 , " + std::to_string(code % 97) + " , 0 , 1.5 \n";
    houses += id + ", 1 , " + std::to_string(code % 89) + " \n";
    reference += id + " AREA " + id + "\n";
  }
  return {
      {"B:CITY.TXT", as_written(city)},     {"B:CITY.DCT", as_written("POP\nAREA\n")},
      {"B:HOUSES.TXT", as_written(houses)}, {"B:HOUSES.DCT", as_written("HOUSES\n")},
      {"B:SPEC.SPC", as_written("\"10000\",\"10003\"\n\"11000\",\"11999\"\n")},
      {"A:REF.TXT", as_written(reference)},
      // The old output, which a run that does not finish must leave as it is.
      {"A:OUT.TXT", as_written("10000, 0 , 9 \n")}, {"A:OUT.DCT", as_written("OLD\n")},
      {"A:NAMED", as_written("OLD\n")},
  };
}

// The CSV files, by host path: an input and the old output.
std::map<std::string, std::string> make_paths() {
  std::string csv = "code,POP,AREA\n";
  for (int code = 10000; code < 12000; ++code) csv += std::to_string(code) + "," + std::to_string(code % 97) + ",1.5\n";
  return {{"in.csv", csv}, {"out.csv", "OLD\n"}};
}

struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun run_words(FakeDisk& disk, const std::vector<std::string>& words) {
  std::vector<const char*> argv = {"datautil"};
  for (const auto& w : words) argv.push_back(w.c_str());
  const CommandLine line = read_command_line(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(line.command != nullptr && !line.status);
  FakeConsole out, err;
  const int status = run_command(*line.command, out, err, disk, &disk);
  return {status, out.out, err.out};
}

TEST(CommandFaults, EveryFailingOperationEndsTheCommandCleanly) {
  const std::vector<std::vector<std::string>> commands = {
      {"subset", "B:CITY", "A:OUT", "--spec=B:SPEC.SPC", "--items=2,1", "--replace"},
      {"subset", "B:CITY", "A:OUT", "--codes=1100?", "--replace"},
      {"combine", "B:CITY", "B:HOUSES", "A:OUT", "--items=2:1,1:2", "--replace"},
      {"merge", "B:HOUSES", "A:NAMED", "A:REF", "--replace"},
      {"export", "B:CITY", "out.csv", "--flags", "--codes=1100?", "--replace"},
      {"export", "B:CITY", "out.csv", "--items=2", "--replace"},
      {"import", "in.csv", "A:OUT", "--replace"},
  };
  const ErrorCode codes[] = {kDiskWriteProtect, kFileNotFound, kDiskFull, kDeviceIoError};
  const std::map<std::string, std::string> files = make_files();
  const std::map<std::string, std::string> paths = make_paths();
  const auto put_all = [&](FakeDisk& disk) {
    for (const auto& [name, bytes] : files) disk.put(name, bytes);
    for (const auto& [path, bytes] : paths) disk.drive(FakeDisk::kPaths).files[path] = bytes;
  };
  for (const auto& words : commands) {
    FakeDisk clean;
    put_all(clean);
    const CommandRun done = run_words(clean, words);
    ASSERT_EQ(done.status, 0) << words[0] << ": " << done.err;
    if (words[0] == "export") {
      ASSERT_TRUE(clean.drive(FakeDisk::kPaths).files["out.csv"].starts_with("code,"));
    }
    const std::size_t operations = clean.operations;
    for (ErrorCode code : codes) {
      for (std::size_t n = 1; n <= operations; ++n) {
        FakeDisk disk;
        put_all(disk);
        disk.fail_at(n, code);
        const CommandRun r = run_words(disk, words);
        const std::string at = words[0] + " " + words[1] + ", operation " + std::to_string(n) + ", code " +
                               std::to_string(code) + ", failed op " +
                               std::to_string(disk.failed_op ? static_cast<int>(*disk.failed_op) : -1) + ", status " +
                               std::to_string(r.status) + ": " + r.err;
        EXPECT_TRUE(disk.temporaries('A').empty() && disk.temporaries('B').empty() &&
                    disk.temporaries(FakeDisk::kPaths).empty())
            << at;
        // The CSV output: the clean run's after a success, else the old one
        // (or the new one, when only the folder's flush after the rename failed).
        const std::string csv = disk.drive(FakeDisk::kPaths).files["out.csv"];
        const std::string clean_csv = clean.drive(FakeDisk::kPaths).files["out.csv"];
        if (r.status == 0) {
          EXPECT_EQ(csv, clean_csv) << at;
        } else if (disk.failed_op != FakeDisk::Op::kFolderFlush) {
          EXPECT_EQ(csv, "OLD\n") << at;
        }
        EXPECT_EQ(disk.drive(FakeDisk::kPaths).files["in.csv"], paths.at("in.csv")) << at;
        for (const auto& [name, bytes] : files) {
          if (name.starts_with("A:OUT") || name == "A:NAMED") {
            // Once the data file has taken its name, a failure while the
            // dictionary takes its own cannot bring the old one back: the
            // new data file is removed then.
            const bool placing = disk.failed_op == FakeDisk::Op::kRename || disk.failed_op == FakeDisk::Op::kFolderFlush;
            if (r.status == 0) {
              EXPECT_EQ(disk.bytes(name), clean.bytes(name)) << at << " " << name;
            } else if (placing) {
              const std::string held = disk.bytes(name);
              EXPECT_TRUE(held == bytes || held == clean.bytes(name) || !disk.exists(name)) << at << " " << name;
            } else {
              EXPECT_EQ(disk.bytes(name), bytes) << at << " " << name;
            }
          } else {
            EXPECT_EQ(disk.bytes(name), bytes) << at << " " << name;
          }
        }
        if (r.status == 0) {
          EXPECT_EQ(r.err, "") << at;
          EXPECT_EQ(r.out, done.out) << at;
        } else if (r.status == 1) {
          EXPECT_TRUE(r.err.starts_with("datautil: ") && r.err.find('\n') == r.err.size() - 1) << at << ": " << r.err;
        } else {
          EXPECT_EQ(r.status, 2) << at;
          EXPECT_NE(r.err.find(" in "), std::string::npos) << at << ": " << r.err;
        }
      }
    }
  }
}

}  // namespace
}  // namespace datautil
