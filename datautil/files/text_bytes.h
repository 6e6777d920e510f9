// The bytes that have a meaning of their own in a text file: the end-of-file
// mark, and the kinds of byte that the reader's scans stop at or pass.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace datautil {

// Ctrl-Z: it ends a text file as written; nothing after it is read.
inline constexpr char kEndMark = 26;

// Each byte value has one kind, a bit of its own; a scan names the set of
// kinds it stops at.
namespace text_byte {

inline constexpr std::uint8_t kBlank = 1;
inline constexpr std::uint8_t kTab = 2;
inline constexpr std::uint8_t kLineEnd = 4;  // CR or LF
inline constexpr std::uint8_t kComma = 8;
inline constexpr std::uint8_t kNul = 16;  // ignored wherever it stands
inline constexpr std::uint8_t kEnd = 32;  // the end mark
inline constexpr std::uint8_t kOther = 64;
inline constexpr std::uint8_t kAny = 127;

// What ends a line, a field and a number field as held in the buffer (a NUL
// byte or the end mark stops a scan too: the careful path deals with them).
inline constexpr std::uint8_t kLineStops = kLineEnd | kNul | kEnd;
inline constexpr std::uint8_t kFieldStops = kLineStops | kComma;
inline constexpr std::uint8_t kNumberStops = kFieldStops | kBlank;
// The gaps that reads pass: blanks; blanks and line ends; all of them.
inline constexpr std::uint8_t kBlanksAndLineEnds = kBlank | kLineEnd;
inline constexpr std::uint8_t kGaps = kBlank | kTab | kLineEnd;
// Bytes of data: neither a gap, a NUL byte nor the end mark.
inline constexpr std::uint8_t kData = kComma | kOther;

constexpr std::uint8_t kind_of(unsigned char c) {
  switch (c) {
    case ' ': return kBlank;
    case '\t': return kTab;
    case '\r': case '\n': return kLineEnd;
    case ',': return kComma;
    case 0: return kNul;
    case static_cast<unsigned char>(kEndMark): return kEnd;
    default: return kOther;
  }
}

inline constexpr std::array<std::uint8_t, 256> kKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  for (unsigned c = 0; c < 256; ++c) kinds[c] = kind_of(static_cast<unsigned char>(c));
  return kinds;
}();

constexpr bool is(char c, std::uint8_t kinds) { return (kKinds[static_cast<unsigned char>(c)] & kinds) != 0; }

// The byte values of the kinds `kinds` (without kOther): what a scan for
// them compares a word against.
constexpr std::size_t count_of(std::uint8_t kinds) {
  std::size_t n = 0;
  for (unsigned c = 0; c < 256; ++c) n += (kKinds[c] & kinds) != 0;
  return n;
}
template <std::uint8_t kKindsWanted>
constexpr std::array<unsigned char, count_of(kKindsWanted)> values_of() {
  std::array<unsigned char, count_of(kKindsWanted)> values{};
  std::size_t n = 0;
  for (unsigned c = 0; c < 256; ++c)
    if (kKinds[c] & kKindsWanted) values[n++] = static_cast<unsigned char>(c);
  return values;
}

// The top bit of each byte of `word` that is `value`; bits above the
// first such byte may be wrong.
constexpr std::uint64_t bytes_equal(std::uint64_t word, unsigned char value) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const std::uint64_t x = word ^ (value * kOnes);
  return (x - kOnes) & ~x & (0x80 * kOnes);
}
template <std::uint8_t kKindsWanted, std::size_t... kIndex>
constexpr std::uint64_t kinds_in(std::uint64_t word, std::index_sequence<kIndex...>) {
  constexpr auto kValues = values_of<kKindsWanted>();
  return (bytes_equal(word, kValues[kIndex]) | ... | 0);
}
// The top bit of each of the 8 bytes at `p` (the first in the low byte)
// of a kind in `kKindsWanted`; bits above the first may be wrong.
template <std::uint8_t kKindsWanted>
inline std::uint64_t kinds_in_word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return kinds_in<kKindsWanted>(word, std::make_index_sequence<count_of(kKindsWanted)>{});
}

}  // namespace text_byte

}  // namespace datautil
