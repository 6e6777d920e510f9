// Moving member data in whole 128-byte sectors through the run's one bulk
// buffer (many sectors per transfer; the bytes are those of sector by sector).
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

// Copies `sectors` sectors from the source's position to the target. On a
// short read the whole sectors that arrived are still written.
CopyOutcome copy_whole_sectors(Stream& source, ByteSink& target, std::uint32_t sectors,
                               std::span<std::uint8_t> buffer);

// Copies the member data a slot describes from the library to the target;
// a short read ends the run with `read_failure`, a short write with
// `write_failure`.
void copy_member_data(RunState& run, Stream& library, const Slot& slot, ByteSink& target,
                      std::string_view read_failure, std::string_view write_failure);

// Appends the bytes of `source` (at most `limit` of them, when given) to the
// library's position in whole sectors, the last one filled with 0x1A, and
// gives the number of sectors written. Fatal: "write error (fcopy)",
// "read error (fcopy)", and "member too large (fcopy)" for data beyond what
// a slot's length can hold.
std::uint16_t copy_file_in(RunState& run, Stream& source, std::optional<std::uint64_t> limit,
                           Stream& library);

}  // namespace tev
