// Squeezed member data: a Huffman code over a run-length form, behind a
// header that names the original file. Expanded as a stream: the bit stream
// goes in piece by piece, the expanded bytes come out through a sink, and the
// memory used is fixed whatever the sizes.
//
// The layout, little-endian throughout: the bytes 0x76 0xFF; a 16-bit
// checksum (the low 16 bits of the sum of the expanded bytes); the original
// file name ended by a zero byte (at most 12 characters before it); a 16-bit
// node count, 0 to 256; that many nodes of two signed 16-bit values, each a
// child node's number (0 to count - 1), a byte (-1 to -256 for the bytes 0 to
// 255) or the stop code (-257). Then the bit stream, least significant bit
// of each byte first, each code read from node 0 (bit 0 takes a node's first
// value, bit 1 its second) until a byte or the stop code. Each byte found
// goes through run-length expansion: 0x90 then 0 is one 0x90; 0x90 then n
// (1 to 255) repeats the previous byte n - 1 more times. The stop code ends
// the data; whatever follows it is ignored. A node count of 0 is an empty
// file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tev/host_files.h"

namespace tev {

inline constexpr std::size_t kMaxSqueezeNodes = 256;
inline constexpr std::size_t kMaxOriginalName = 12;
// The longest header: marker, checksum, name and its zero, count, nodes.
inline constexpr std::size_t kMaxSqueezeHeader = 2 + 2 + kMaxOriginalName + 1 + 2 + kMaxSqueezeNodes * 4;

struct SqueezeHeader {
  std::uint16_t checksum = 0;
  std::string original_name;  // as stored, without its zero byte
  std::uint16_t node_count = 0;
  std::array<std::int16_t, 2 * kMaxSqueezeNodes> values{};  // node k's two at 2k and 2k + 1
  std::size_t size = 0;  // bytes from the marker to the first byte of the bit stream
};

enum class SqueezeForm {
  plain,      // not squeezed: no marker, a name without its zero byte in time, more than 256 nodes
  squeezed,   // a whole header, read into the SqueezeHeader
  truncated,  // the data end inside what began as a header
};

// Reads the header at the start of a member's data. `data` holds its first
// bytes: at least kMaxSqueezeHeader of them, or all when it is shorter.
[[nodiscard]] SqueezeForm read_squeeze_header(std::span<const std::uint8_t> data, SqueezeHeader& header);

enum class Expansion {
  more,          // the stop code has not come yet: feed the following bytes
  done,          // the stop code came and the checksum matched; every byte is with the sink
  bad,           // a node out of range, a tree that loops, a repeat before any byte, a
                 // checksum that does not match, or data that end before the stop code
  write_failed,  // the sink took fewer bytes than it was given
};

class Unsqueezer {
 public:
  Unsqueezer();

  // Starts expanding the data the header describes into `sink`: bad for a
  // tree that cannot be read (a node out of range, a loop), done (or bad)
  // for the empty file of no nodes at once, else more.
  Expansion start(const SqueezeHeader& header, ByteSink& sink);
  // Expands the next bytes of the bit stream. Once it has given anything but
  // `more`, it gives the same again without looking at further bytes.
  Expansion feed(std::span<const std::uint8_t> data);
  // The bit stream has ended: done when the stop code came in it (and the
  // checksum matched), else bad.
  Expansion finish();
  // The bytes handed to the sink so far.
  std::uint64_t written() const { return written_; }

 private:
  Expansion decode(const std::uint8_t* p, const std::uint8_t* end, bool last);
  bool flush();
  bool build_table();

  static constexpr unsigned kTableBits = 12;
  // The code's tree as it is read, and for every value of the next
  // kTableBits bits from node 0: the one or two symbols whose codes they
  // begin with and the codes' lengths, or the node the bits lead to when the
  // first code is longer.
  std::array<std::int16_t, 2 * kMaxSqueezeNodes> values_{};
  unsigned count_ = 0;
  std::vector<std::uint32_t> table_;
  std::vector<std::uint8_t> buffer_;  // expanded bytes on their way to the sink
  std::size_t held_ = 0;
  ByteSink* sink_ = nullptr;
  std::uint64_t written_ = 0;
  std::uint16_t checksum_ = 0;
  std::uint32_t sum_ = 0;   // of the bytes handed to the sink
  std::uint64_t bits_ = 0;  // the next bits of the stream, the first in bit 0
  unsigned bit_count_ = 0;
  unsigned node_ = 0;       // 0 between codes, else the node a code has reached
  int previous_ = -1;       // the last byte handed to the sink; -1 before the first
  bool repeat_next_ = false;  // a 0x90 came: the next symbol is its count
  Expansion state_ = Expansion::bad;
};

}  // namespace tev
