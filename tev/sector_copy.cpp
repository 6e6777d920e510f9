#include "tev/sector_copy.h"

#include <algorithm>

#include "tev/run_end.h"

namespace tev {

CopyOutcome copy_whole_sectors(Stream& source, ByteSink& target, std::uint32_t sectors,
                               std::span<std::uint8_t> buffer) {
  const std::uint32_t per_chunk = static_cast<std::uint32_t>(buffer.size() / kSectorSize);
  while (sectors > 0) {
    const std::uint32_t want = std::min(sectors, per_chunk);
    const std::size_t bytes = std::size_t{want} * kSectorSize;
    ReadResult got = source.read(buffer.data(), bytes);
    const std::size_t whole = got.count / kSectorSize * kSectorSize;
    if (whole > 0 && target.write(buffer.data(), whole) < whole) return CopyOutcome::short_write;
    if (got.count < bytes) return CopyOutcome::short_read;
    sectors -= want;
  }
  return CopyOutcome::complete;
}

void copy_member_data(RunState& run, Stream& library, const Slot& slot, ByteSink& target,
                      std::string_view read_failure, std::string_view write_failure) {
  const std::uint64_t offset = std::uint64_t{slot.index()} * kSectorSize;
  const CopyOutcome outcome = library.seek(offset)
                                  ? copy_whole_sectors(library, target, slot.length(), run.copy_buffer)
                                  : CopyOutcome::short_read;
  if (outcome == CopyOutcome::short_read) fatal(run, read_failure);
  if (outcome == CopyOutcome::short_write) fatal(run, write_failure);
}

std::uint16_t copy_file_in(RunState& run, Stream& source, std::optional<std::uint64_t> limit,
                           Stream& library) {
  std::span<std::uint8_t> buffer(run.copy_buffer);
  std::uint32_t count = 0;
  std::uint64_t remaining = limit.value_or(UINT64_MAX);
  for (;;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), remaining));
    ReadResult got = want == 0 ? ReadResult{} : source.read(buffer.data(), want);
    if (got.failed) fatal(run, "read error (fcopy)");
    if (got.count == 0) break;
    remaining -= got.count;
    const std::size_t sectors = (got.count + kSectorSize - 1) / kSectorSize;
    if (count + sectors > kMaxSectorField) fatal(run, "member too large (fcopy)");
    const std::size_t bytes = sectors * kSectorSize;
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got.count),
              buffer.begin() + static_cast<std::ptrdiff_t>(bytes), kFill);
    if (library.write(buffer.data(), bytes) < bytes) fatal(run, "write error (fcopy)");
    count += static_cast<std::uint32_t>(sectors);
    if (got.count < want) break;  // the source has ended
  }
  return static_cast<std::uint16_t>(count);
}

}  // namespace tev
