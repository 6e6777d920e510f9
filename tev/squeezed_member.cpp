/*
 * Reads a member's header, then streams the sectors after it through an Unsqueezer into a sink.
 * The header must come from the same slot, as its size fixes where the bit stream starts. Both
 * steps share the run's copy buffer, so each piece has to be used up before the next read.
 */
#include "tev/squeezed_member.h"

#include <algorithm>

#include "tev/run_end.h"

namespace tev {

namespace {

constexpr std::string_view kReadFailure = "Can't read";

// Widening before the multiplication keeps the byte offset from wrapping.
std::uint64_t member_start(const Slot& slot) { return std::uint64_t{slot.index()} * kSectorSize; }
std::uint64_t member_bytes(const Slot& slot) { return std::uint64_t{slot.length()} * kSectorSize; }

// Reads `size` bytes (at most the buffer's) from the library's position.
std::span<const std::uint8_t> read_piece(RunState& run, Stream& library, std::uint64_t size) {
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, run.copy_buffer.size()));
  const Transfer got = library.read(run.copy_buffer.data(), want);
  if (got.count < want) fatal(run, kReadFailure);
  return {run.copy_buffer.data(), want};
}

}  // namespace

SqueezeForm read_member_header(RunState& run, Stream& library, const Slot& slot, SqueezeHeader& header) {
  if (!library.seek(member_start(slot))) fatal(run, kReadFailure);
  // The member's own length also limits the read, so a short member is not judged by bytes of its
  // neighbour.
  const std::uint64_t size = std::min<std::uint64_t>(member_bytes(slot), kMaxSqueezeHeader);
  return read_squeeze_header(read_piece(run, library, size), header);
}

bool expand_member(RunState& run, Stream& library, const Slot& slot, const SqueezeHeader& header,
                   Unsqueezer& unsqueezer, ByteSink& target, std::string_view write_failure) {
  Expansion state = unsqueezer.start(header, target);
  // This cannot wrap: the header was parsed from at most member_bytes bytes.
  std::uint64_t remaining = member_bytes(slot) - header.size;
  // The header read usually ran past the header's end, so the position is set again.
  if (state == Expansion::more && !library.seek(member_start(slot) + header.size)) fatal(run, kReadFailure);
  while (state == Expansion::more && remaining > 0) {
    const std::span<const std::uint8_t> piece = read_piece(run, library, remaining);
    remaining -= piece.size();
    state = unsqueezer.feed(piece);
  }
  // The sectors are used up, but the stop code may still be among the bits held back.
  if (state == Expansion::more) state = unsqueezer.finish();
  if (state == Expansion::write_failed) fatal(run, write_failure);
  return state == Expansion::done;
}

}  // namespace tev
