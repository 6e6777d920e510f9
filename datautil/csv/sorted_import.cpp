/*
 * Sorts records that may outgrow memory. record() packs each one as a frame at the front of a
 * block and puts its 4-byte offset at the back; before the two would meet, spill() sorts the
 * offsets and writes the frames in that order as a run. finish() hands out the sorted block
 * directly when there are no runs, and otherwise merges the runs through a heap. Both ways go
 * through emit(), which refuses a repeated code. No record may follow finish(), since merging
 * gives up the block.
 */
#include "datautil/csv/sorted_import.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "datautil/subset/code_order.h"

namespace datautil {
namespace {

// A record as the block and the runs hold it: the code's length (1 byte),
// the pairs' length (2), the CSV line (8), the code, the pairs.
constexpr std::size_t kFrameHead = 11;
constexpr std::size_t kFrameMax = kFrameHead + 8 + kMaxItems * kPairTextMax;
constexpr std::size_t kRunWriteSize = 256u << 10;
// What the merge's read buffers take together, and the least of one.
constexpr std::size_t kMergeMemory = 32u << 20;
constexpr std::size_t kRunReadMin = 64u << 10;

struct Frame {
  std::string_view code;
  std::string_view pairs;
  std::uint64_t line = 0;
  // 0 for no frame: a record always has a code.
  std::size_t size() const { return code.empty() ? 0 : kFrameHead + code.size() + pairs.size(); }
};

// A code of 5 bytes with pairs of 9 makes a frame of 25: the code starts at 11, the pairs at 16.
// The pairs may take at most 65,535 bytes, the limit of their length field. The numbers are copied
// with memcpy because frames start at any offset, aligned or not.
void put_frame(char* at, std::string_view code, std::string_view pairs, std::uint64_t line) {
  at[0] = static_cast<char>(code.size());
  const auto pairs_size = static_cast<std::uint16_t>(pairs.size());
  std::memcpy(at + 1, &pairs_size, 2);
  std::memcpy(at + 3, &line, 8);
  std::memcpy(at + kFrameHead, code.data(), code.size());
  std::memcpy(at + kFrameHead + code.size(), pairs.data(), pairs.size());
}

// The frame at `at`, of which `size` bytes are at hand; its size() is 0
// when they do not hold all of it.
Frame get_frame(const char* at, std::size_t size) {
  Frame frame;
  if (size < kFrameHead) return frame;
  const auto code_size = static_cast<unsigned char>(at[0]);
  std::uint16_t pairs_size = 0;
  std::memcpy(&pairs_size, at + 1, 2);
  if (size < kFrameHead + code_size + pairs_size) return frame;
  std::memcpy(&frame.line, at + 3, 8);
  // The views point into the caller's bytes, so a frame is good only until those bytes move or are
  // overwritten.
  frame.code = std::string_view(at + kFrameHead, code_size);
  frame.pairs = std::string_view(at + kFrameHead + code_size, pairs_size);
  return frame;
}

// Equal codes are ordered by CSV line, so the later line is the one that emit() refuses.
bool frame_below(const Frame& a, const Frame& b) {
  const int order = compare_codes(a.code, b.code);
  return order != 0 ? order < 0 : a.line < b.line;
}

}  // namespace

// A run read back in order through a buffer of its own.
class SortedRecords::Run {
 public:
  // The buffer must hold at least one whole frame: a longer one would never be complete and would
  // look like the end of the run.
  Run(HostFile& file, ScratchSpace& scratch, std::size_t buffer)
      : file_(file), scratch_(scratch), size_(buffer), buffer_(new char[buffer]) {
    if (ErrorCode code = file_.rewind()) scratch_.failed(code);
  }
  // Steps to the next record; false at the end of the run.
  bool next() {
    // Before the first call current_ is empty and its size 0, so nothing is skipped.
    start_ += current_.size();
    current_ = get_frame(buffer_.get() + start_, end_ - start_);
    if (current_.size() > 0) return true;
    // What is left is the front part of a frame cut by the buffer's end, or nothing. It moves to
    // the front so that the next read continues it.
    std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    while (!ended_ && end_ < size_) {
      std::size_t got = 0;
      if (ErrorCode code = file_.read(buffer_.get() + end_, size_ - end_, got)) scratch_.failed(code);
      if (got == 0) ended_ = true;
      end_ += got;
    }
    current_ = get_frame(buffer_.get(), end_);
    return current_.size() > 0;
  }
  const Frame& current() const { return current_; }

 private:
  HostFile& file_;
  ScratchSpace& scratch_;
  std::size_t size_;
  std::unique_ptr<char[]> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  Frame current_;
};

// Room for two of the largest frames means that an emptied block can take any record together with
// its offset.
SortedRecords::SortedRecords(ImportTarget& out, ScratchSpace& scratch, std::size_t memory)
    : out_(out),
      scratch_(scratch),
      // A multiple of 8, so that the offsets at its back are aligned.
      memory_(std::max(memory, 2 * kFrameMax) & ~std::size_t{7}),
      block_(new char[memory_]) {}

SortedRecords::~SortedRecords() = default;

void SortedRecords::record(std::string_view code, std::string_view pairs, long line) {
  const std::size_t size = kFrameHead + code.size() + pairs.size();
  if (used_ + size + (indexed_ + 1) * sizeof(std::uint32_t) > memory_) spill();
  put_frame(block_.get() + used_, code, pairs, static_cast<std::uint64_t>(line));
  // Offsets of 32 bits limit the block to 4 GiB.
  const auto offset = static_cast<std::uint32_t>(used_);
  ++indexed_;
  std::memcpy(block_.get() + memory_ - indexed_ * sizeof(std::uint32_t), &offset, sizeof offset);
  used_ += size;
}

void SortedRecords::sort_block() {
  auto* index = reinterpret_cast<std::uint32_t*>(block_.get() + memory_ - indexed_ * sizeof(std::uint32_t));
  const char* base = block_.get();
  // Only the offsets move; the frames stay where they were written. kFrameMax is just an upper
  // bound here, as the block holds whole frames only.
  std::sort(index, index + indexed_, [base](std::uint32_t a, std::uint32_t b) {
    return frame_below(get_frame(base + a, kFrameMax), get_frame(base + b, kFrameMax));
  });
}

void SortedRecords::spill() {
  if (indexed_ == 0) return;
  sort_block();
  std::unique_ptr<HostFile> file = scratch_.make();
  const std::unique_ptr<char[]> out(new char[kRunWriteSize]);
  std::size_t filled = 0;
  const auto* index = reinterpret_cast<const std::uint32_t*>(block_.get() + memory_ - indexed_ * sizeof(std::uint32_t));
  for (std::size_t i = 0; i < indexed_; ++i) {
    const Frame frame = get_frame(block_.get() + index[i], kFrameMax);
    // A write holds whole frames, though the reads that bring them back may cut one anywhere.
    if (filled + frame.size() > kRunWriteSize) {
      if (ErrorCode code = file->write(out.get(), filled)) scratch_.failed(code);
      filled = 0;
    }
    std::memcpy(out.get() + filled, block_.get() + index[i], frame.size());
    filled += frame.size();
  }
  if (filled > 0)
    if (ErrorCode code = file->write(out.get(), filled)) scratch_.failed(code);
  runs_.push_back(std::move(file));
  used_ = 0;
  indexed_ = 0;
}

bool SortedRecords::emit(std::string_view code, std::string_view pairs, long line, CsvFault& fault) {
  // Codes arrive in order, so comparing with the previous one finds every repeat. That code is a
  // copy, because its view may point into a run's buffer that has since been refilled.
  if (any_ && compare_codes(code, std::string_view(previous_, previous_size_)) == 0)
    return refuse(fault, line, 0, "codes not unique (" + std::string(code) + " twice)");
  out_.record(code, pairs, line);
  std::memcpy(previous_, code.data(), code.size());
  previous_size_ = code.size();
  any_ = true;
  return true;
}

bool SortedRecords::finish(CsvFault& fault) {
  if (runs_.empty()) {
    sort_block();
    const auto* index = reinterpret_cast<const std::uint32_t*>(block_.get() + memory_ - indexed_ * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < indexed_; ++i) {
      const Frame frame = get_frame(block_.get() + index[i], kFrameMax);
      if (!emit(frame.code, frame.pairs, static_cast<long>(frame.line), fault)) return false;
    }
    return true;
  }
  // The records still in the block become the last run, so the merge has one kind of source.
  spill();
  block_.reset();
  // Up to 32 runs get 1 MiB each, 40 runs get 838,860 bytes each, and beyond 512 runs the least
  // size wins and the total passes kMergeMemory.
  const std::size_t buffer = std::max(kRunReadMin, std::min<std::size_t>(1u << 20, kMergeMemory / runs_.size()));
  std::vector<std::unique_ptr<Run>> runs;
  std::vector<Run*> heap;
  for (const auto& file : runs_) {
    runs.push_back(std::make_unique<Run>(*file, scratch_, std::max(buffer, 2 * kFrameMax)));
    if (runs.back()->next()) heap.push_back(runs.back().get());
  }
  // The standard heap keeps its greatest element on top, so the comparison is reversed to bring up
  // the lowest record.
  const auto above = [](const Run* a, const Run* b) { return frame_below(b->current(), a->current()); };
  std::make_heap(heap.begin(), heap.end(), above);
  while (!heap.empty()) {
    // The run leaves the heap before it steps on, since changing its record in place would break
    // the heap order. emit() must also come before next(), which may overwrite the bytes that
    // frame views.
    std::pop_heap(heap.begin(), heap.end(), above);
    Run* run = heap.back();
    const Frame& frame = run->current();
    if (!emit(frame.code, frame.pairs, static_cast<long>(frame.line), fault)) return false;
    if (run->next()) {
      std::push_heap(heap.begin(), heap.end(), above);
    } else {
      heap.pop_back();
    }
  }
  return true;
}

}  // namespace datautil
