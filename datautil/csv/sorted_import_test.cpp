/*
 * Runs SortedRecords against a fake disk and checks what reaches the target, the fault, and the
 * scratch files left behind. The order and repeat tests run with a block that holds everything and
 * with one small enough to spill, so both ways through finish() must give the same result.
 * Failures of scratch files surface as a thrown Failed, which a test can catch.
 */
#include "datautil/csv/sorted_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "datautil/files/fake_disk.h"

namespace datautil {
namespace {

struct Lines : ImportTarget {
  std::vector<std::string> lines;
  void items(const ItemNameTable&) override {}
  void record(std::string_view code, std::string_view pairs, long line) override {
    lines.push_back(std::string(code) + std::string(pairs) + "@" + std::to_string(line));
  }
};

struct Failed {
  ErrorCode code;
};

struct FakeScratch : ScratchSpace {
  FakeDisk disk;
  std::size_t made = 0;
  std::unique_ptr<HostFile> make() override {
    std::unique_ptr<HostFile> file;
    if (ErrorCode code = disk.scratch(0, file)) failed(code);
    ++made;
    return file;
  }
  // Throwing keeps the promise not to return without ending the test program.
  [[noreturn]] void failed(ErrorCode code) override { throw Failed{code}; }
};

// Codes 0 to count-1 of five digits in a shuffled order, each with pairs of
// a length of its own.
std::vector<std::string> shuffled_codes(int count) {
  std::vector<std::string> codes;
  for (int k = 0; k < count; ++k) {
    std::string code = std::to_string(k);
    codes.push_back(std::string(5 - code.size(), '0') + code);
  }
  // The fixed seed gives the same order on every run of the tests.
  std::shuffle(codes.begin(), codes.end(), std::mt19937(7));
  return codes;
}

// The last digit sets the length: "00017" gets eight sevens, "00010" one. Frames of uneven size
// get cut at varying places by the read buffers.
std::string pairs_of(const std::string& code) { return ", 0 , " + std::string(code.back() - '0' + 1, '7') + " "; }

TEST(SortedRecords, RecordsOfManyRunsComeOutInCodeOrderAndTheScratchFilesGo) {
  for (const std::size_t memory : {std::size_t{1} << 20, std::size_t{64} << 10}) {
    SCOPED_TRACE(memory);
    FakeScratch scratch;
    Lines out;
    const std::vector<std::string> codes = shuffled_codes(20000);
    {
      // The inner scope destroys the sorter, and the scratch files it owns, before the disk is
      // checked for leftovers.
      SortedRecords sorted(out, scratch, memory);
      long line = 2;
      for (const std::string& code : codes) sorted.record(code, pairs_of(code), line++);
      CsvFault fault;
      ASSERT_TRUE(sorted.finish(fault)) << fault.what;
      // All in memory, or in runs merged.
      if (memory < (1u << 20)) {
        // With their offsets the 20,000 records take about 650,000 bytes, which fit in 1 MiB but
        // are some ten times 64 KiB.
        EXPECT_GE(sorted.runs(), 5u);
      } else {
        EXPECT_EQ(sorted.runs(), 0u);
      }
    }
    ASSERT_EQ(out.lines.size(), codes.size());
    std::vector<std::string> expected = codes;
    std::sort(expected.begin(), expected.end());
    for (std::size_t k = 0; k < expected.size(); ++k)
      EXPECT_EQ(out.lines[k].substr(0, out.lines[k].find('@')), expected[k] + pairs_of(expected[k])) << k;
    EXPECT_TRUE(scratch.disk.temporaries().empty());
  }
}

TEST(SortedRecords, TwoRecordsOfOneCodeAreRefusedAtTheLaterLineInMemoryAndAcrossRuns) {
  for (const std::size_t memory : {std::size_t{1} << 20, std::size_t{64} << 10}) {
    SCOPED_TRACE(memory);
    FakeScratch scratch;
    Lines out;
    SortedRecords sorted(out, scratch, memory);
    std::vector<std::string> codes = shuffled_codes(5000);
    long line = 2;
    long twice = 0;
    for (const std::string& code : codes) {
      sorted.record(code, pairs_of(code), line++);
      if (code == "00017") sorted.record(code, pairs_of(code), twice = line++);
    }
    CsvFault fault;
    EXPECT_FALSE(sorted.finish(fault));
    EXPECT_EQ(fault.line, twice);
    EXPECT_EQ(fault.what, "codes not unique (00017 twice)");
    // Codes 00000 to 00017 are handed over, 18 records, before the second 00017 is refused.
    EXPECT_EQ(out.lines.size(), 18u);
  }
}

TEST(SortedRecords, AFailedScratchFileEndsTheRun) {
  FakeScratch scratch;
  Lines out;
  SortedRecords sorted(out, scratch, 64 << 10);
  // Set before the first record, so the failure comes out of record() when the block first spills.
  // The shared line number 2 does no harm, as the codes all differ.
  scratch.disk.drive().write_protected = true;
  EXPECT_THROW(
      {
        for (const std::string& code : shuffled_codes(5000)) sorted.record(code, pairs_of(code), 2);
      },
      Failed);
}

}  // namespace
}  // namespace datautil
