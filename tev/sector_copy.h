// Moving member data in whole 128-byte sectors. The host copies what it can
// by itself (no bytes through the program); whatever it leaves goes through
// the run's one bulk buffer, many sectors per transfer. Either way the bytes
// are those of a copy sector by sector.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tev/directory_image.h"
#include "tev/host_files.h"
#include "tev/run_state.h"

namespace tev {

enum class CopyOutcome { complete, short_read, short_write };

struct SectorCopy {
  CopyOutcome outcome = CopyOutcome::short_read;
  std::uint64_t written = 0;  // bytes
};

// Copies `sectors` sectors from `offset` of the library to the target's
// position. When the library ends inside them, the whole sectors before its
// end are still written.
[[nodiscard]] SectorCopy copy_sectors(Stream& library, std::uint64_t offset, std::uint64_t sectors, ByteSink& target,
                        std::span<std::uint8_t> buffer);

// Copies the member data a slot describes from the library to the target.
// When the library ends inside the member, the whole sectors before its end
// are written and the run ends with `read_failure`; a short write ends it
// with `write_failure`.
void copy_member_data(RunState& run, Stream& library, const Slot& slot, ByteSink& target,
                      std::string_view read_failure, std::string_view write_failure);

// Appends the bytes of `source` from its position to its end (at most
// `limit` of them, when given) at the library's position in whole sectors,
// the last one filled with 0x1A, and gives the number of sectors written.
// `size` is the length the host reported for the source, if any: a small
// file goes by plain reads and one write. Fatal: "write error (fcopy)",
// "read error (fcopy)", and "member too large (fcopy)" for data beyond what
// a slot's length can hold.
[[nodiscard]] std::uint16_t copy_file_in(RunState& run, Stream& source, std::optional<std::uint64_t> size,
                           std::optional<std::uint64_t> limit, Stream& library);

// Writes 0x1A bytes at the library's position, which is `length` bytes into
// the data, up to the next whole sector, and gives the sectors that length
// fills. Fatal: "write error (fcopy)".
[[nodiscard]] std::uint64_t fill_to_sector(RunState& run, Stream& library, std::uint64_t length);

}  // namespace tev
