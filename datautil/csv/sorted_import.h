// The records of an import in any order, sorted by code before they are
// written. They are gathered in a block of bounded memory; a block that
// fills is sorted and written to a scratch file as a run, and the runs are
// merged at the end. Scratch files have no name (the disk removes them at
// every end of the run, a kill too). Two records of one code are refused
// as they meet in code order.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "datautil/csv/csv_reader.h"
#include "datautil/csv/import_rows.h"
#include "datautil/files/host_disk.h"

namespace datautil {

// The bytes that the gathered records may take.
constexpr std::size_t kSortMemory = 60u << 20;

// Where runs go.
class ScratchSpace {
 public:
  virtual ~ScratchSpace() = default;
  // A new, empty scratch file; a failure ends the run (it does not return).
  virtual std::unique_ptr<HostFile> make() = 0;
  // Ends the run after a failed operation on a scratch file.
  [[noreturn]] virtual void failed(ErrorCode code) = 0;
};

class SortedRecords : public ImportTarget {
 public:
  SortedRecords(ImportTarget& out, ScratchSpace& scratch, std::size_t memory = kSortMemory);
  ~SortedRecords() override;
  SortedRecords(const SortedRecords&) = delete;
  SortedRecords& operator=(const SortedRecords&) = delete;

  void items(const ItemNameTable& names) override { out_.items(names); }
  void record(std::string_view code, std::string_view pairs, long line) override;
  // Hands every record to `out` in code order (of one code, in CSV order).
  // False, with `fault` set at the line of the later one, when two have one
  // code; the records before it have been handed over.
  bool finish(CsvFault& fault);
  // The runs written so far.
  std::size_t runs() const { return runs_.size(); }

 private:
  class Run;
  void spill();
  void sort_block();
  bool emit(std::string_view code, std::string_view pairs, long line, CsvFault& fault);

  ImportTarget& out_;
  ScratchSpace& scratch_;
  std::size_t memory_;
  std::unique_ptr<char[]> block_;
  std::size_t used_ = 0;     // record bytes from the front of the block
  std::size_t indexed_ = 0;  // records, their offsets at the back of the block
  std::vector<std::unique_ptr<HostFile>> runs_;
  char previous_[8] = {};
  std::size_t previous_size_ = 0;
  bool any_ = false;
};

}  // namespace datautil
