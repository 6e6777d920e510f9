#include "tev/sector_copy.h"

#include <algorithm>
#include <array>
#include <span>

#include "tev/run_end.h"

namespace tev {

namespace {

// Copies `bytes` bytes through the buffer, `lead` bytes into a sector, and
// adds what it wrote to `written`. When the source ends early, only the
// sectors it completed are written.
CopyOutcome copy_through_buffer(Stream& source, ByteSink& target, std::uint64_t bytes, std::size_t lead,
                                std::span<std::uint8_t> buffer, std::uint64_t& written) {
  while (bytes > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, buffer.size()));
    const Transfer got = source.read(buffer.data(), want);
    std::size_t put = got.count;
    if (got.count < want) {
      const std::size_t completed = (lead + got.count) / kSectorSize * kSectorSize;
      put = completed > lead ? completed - lead : 0;
    }
    const std::size_t wrote = put > 0 ? target.write(buffer.data(), put).count : 0;
    written += wrote;
    if (wrote < put) return CopyOutcome::short_write;
    if (got.count < want) return CopyOutcome::short_read;
    lead = (lead + want) % kSectorSize;
    bytes -= want;
  }
  return CopyOutcome::complete;
}

}  // namespace

SectorCopy copy_sectors(Stream& library, std::uint64_t offset, std::uint64_t sectors, ByteSink& target,
                        std::span<std::uint8_t> buffer) {
  SectorCopy result;
  if (!library.seek(offset)) return result;
  const std::uint64_t bytes = sectors * kSectorSize;
  // The host copies only the sectors that lie wholly inside the library, so
  // that data running past its end still gives whole sectors.
  std::uint64_t present = 0;
  if (const std::optional<std::uint64_t> size = library.regular_size(); size && *size > offset)
    present = std::min(bytes, (*size - offset) / kSectorSize * kSectorSize);
  result.written = present > 0 ? target.copy_from(library, present) : 0;
  result.outcome = copy_through_buffer(library, target, bytes - result.written, result.written % kSectorSize, buffer,
                                       result.written);
  return result;
}

void copy_member_data(RunState& run, Stream& library, const Slot& slot, ByteSink& target,
                      std::string_view read_failure, std::string_view write_failure) {
  const SectorCopy result =
      copy_sectors(library, std::uint64_t{slot.index()} * kSectorSize, slot.length(), target, run.copy_buffer);
  if (result.outcome == CopyOutcome::short_read) fatal(run, read_failure);
  if (result.outcome == CopyOutcome::short_write) fatal(run, write_failure);
}

std::uint16_t copy_file_in(RunState& run, Stream& source, std::optional<std::uint64_t> size,
                           std::optional<std::uint64_t> limit, Stream& library) {
  // One byte more than a slot can describe shows that the file is too large.
  constexpr std::uint64_t kMostBytes = std::uint64_t{kMaxSectorField} * kSectorSize;
  std::uint64_t remaining = std::min(limit.value_or(UINT64_MAX), kMostBytes + 1);
  // Each read leaves room for the last sector's fill, so that the last piece
  // goes out in one write with it.
  std::span<std::uint8_t> buffer(run.copy_buffer);
  const std::size_t piece = buffer.size() - kSectorSize;
  // A file that fits one piece goes through the buffer: the host's own copy
  // would take more calls than it saves. For any other the host copies what
  // it can; its copy may stop before the end (files of /proc, some pipes and
  // network file systems give it nothing), so reading goes on from there.
  const bool small = size && *size < piece;
  std::uint64_t total = small ? 0 : library.copy_from(source, remaining);
  remaining -= total;
  bool filled = false;
  while (remaining > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(piece, remaining));
    const Transfer got = source.read(buffer.data(), want);
    if (got.failed()) fatal(run, "read error (fcopy)");
    total += got.count;
    remaining -= got.count;
    const bool last = got.count < want || remaining == 0;  // the source has ended, or the limit
    std::size_t put = got.count;
    if (last && total <= kMostBytes) {
      const std::size_t fill = (kSectorSize - total % kSectorSize) % kSectorSize;
      std::fill_n(buffer.data() + put, fill, kFill);
      put += fill;
      filled = true;
    }
    if (put > 0 && library.write(buffer.data(), put).failed()) fatal(run, "write error (fcopy)");
    if (last) break;
  }
  if (total > kMostBytes) fatal(run, "member too large (fcopy)");
  if (!filled) return static_cast<std::uint16_t>(fill_to_sector(run, library, total));
  return static_cast<std::uint16_t>((total + kSectorSize - 1) / kSectorSize);
}

std::uint64_t fill_to_sector(RunState& run, Stream& library, std::uint64_t length) {
  const std::size_t partial = length % kSectorSize;
  if (partial != 0) {
    std::array<std::uint8_t, kSectorSize> fill;
    fill.fill(kFill);
    const std::size_t missing = kSectorSize - partial;
    if (library.write(fill.data(), missing).failed()) fatal(run, "write error (fcopy)");
  }
  return (length + kSectorSize - 1) / kSectorSize;
}

}  // namespace tev
