#include "tev/unsqueeze.h"

#include <bit>
#include <cstring>

namespace tev {

namespace {

constexpr std::uint8_t kMarker[] = {0x76, 0xFF};
constexpr unsigned kStopSymbol = 256;      // the stop code's place among the symbols
constexpr int kStopValue = -257;
constexpr std::uint8_t kRepeatMark = 0x90;
constexpr std::size_t kBufferSize = 64 * 1024;
// Room kept free in the buffer: one repeat's bytes, and two bytes for each
// code that the bits of one refill can hold.
constexpr std::size_t kRoom = 254 + 2 * 64;
// A table entry, for the next bits from node 0: with kPlainBytes, one or
// two bytes that stand for themselves (not 0x90, not the stop code) in bits
// 0 to 15, their count in bits 20 and 21; else one symbol in bits 0 to 8.
// Bits 16 to 19 hold the length of all its codes, bits 22 to 25 that of the
// first. With kLongCode, the node reached after the table's bits, in bits 0
// to 7.
constexpr std::uint32_t kLongCode = 0x80000000;
constexpr std::uint32_t kPlainBytes = 0x40000000;

constexpr unsigned entry_length(std::uint32_t entry) { return (entry >> 16) & 0xF; }
constexpr unsigned entry_first_length(std::uint32_t entry) { return (entry >> 22) & 0xF; }
constexpr unsigned entry_count(std::uint32_t entry) { return (entry >> 20) & 0x3; }

constexpr std::uint32_t single_entry(unsigned symbol, unsigned length) {
  const bool plain = symbol != kRepeatMark && symbol != kStopSymbol;
  return symbol | (length << 16) | (length << 22) | (plain ? kPlainBytes | (1u << 20) : 0);
}

std::uint16_t word(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// The sum of the bytes, eight at a time: the even and the odd bytes of each
// word added into four 16-bit lanes, which are added up before they can
// overflow.
std::uint32_t byte_sum(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
  constexpr std::size_t kWordsPerFold = 128;  // 128 * 2 * 255 fits a lane
  std::uint32_t sum = 0;
  std::size_t k = 0;
  while (size - k >= 8) {
    std::uint64_t lanes = 0;
    for (std::size_t words = 0; words < kWordsPerFold && size - k >= 8; ++words, k += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + k, sizeof word);
      lanes += (word & kLanes) + ((word >> 8) & kLanes);
    }
    for (int lane = 0; lane < 4; ++lane) sum += static_cast<std::uint32_t>((lanes >> (16 * lane)) & 0xFFFF);
  }
  for (; k < size; ++k) sum += data[k];
  return sum;
}

std::uint64_t load64(const std::uint8_t* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

}  // namespace

SqueezeForm read_squeeze_header(std::span<const std::uint8_t> data, SqueezeHeader& header) {
  const std::size_t size = data.size();
  for (std::size_t k = 0; k < sizeof kMarker; ++k) {
    if (k == size) return SqueezeForm::plain;  // too short to say: not squeezed
    if (data[k] != kMarker[k]) return SqueezeForm::plain;
  }
  std::size_t at = sizeof kMarker;
  if (size < at + 2) return SqueezeForm::truncated;
  header.checksum = word(&data[at]);
  at += 2;
  std::size_t zero = at;
  while (zero < size && zero - at <= kMaxOriginalName && data[zero] != 0) ++zero;
  if (zero - at > kMaxOriginalName) return SqueezeForm::plain;
  if (zero == size) return SqueezeForm::truncated;
  header.original_name.assign(reinterpret_cast<const char*>(&data[at]), zero - at);
  at = zero + 1;
  if (size < at + 2) return SqueezeForm::truncated;
  header.node_count = word(&data[at]);
  at += 2;
  if (header.node_count > kMaxSqueezeNodes) return SqueezeForm::plain;
  const std::size_t values = 2 * std::size_t{header.node_count};
  if (size < at + 2 * values) return SqueezeForm::truncated;
  for (std::size_t k = 0; k < values; ++k) header.values[k] = static_cast<std::int16_t>(word(&data[at + 2 * k]));
  header.size = at + 2 * values;
  return SqueezeForm::squeezed;
}

Unsqueezer::Unsqueezer() : table_(std::size_t{1} << kTableBits), buffer_(kBufferSize) {}

Expansion Unsqueezer::start(const SqueezeHeader& header, ByteSink& sink) {
  sink_ = &sink;
  held_ = 0;
  written_ = 0;
  checksum_ = header.checksum;
  sum_ = 0;
  bits_ = 0;
  bit_count_ = 0;
  node_ = 0;
  previous_ = -1;
  repeat_next_ = false;
  values_ = header.values;
  count_ = header.node_count;
  for (std::size_t k = 0; k < 2 * count_; ++k)
    if (values_[k] >= static_cast<int>(count_) || values_[k] < kStopValue) return state_ = Expansion::bad;
  if (count_ == 0) return state_ = checksum_ == 0 ? Expansion::done : Expansion::bad;  // an empty file
  state_ = build_table() ? Expansion::more : Expansion::bad;
  return state_;
}

// Refuses a tree in which some node leads back to itself (a depth-first
// walk meets a node still on its path), then fills the table by walking
// every code from node 0 as far as the table's bits reach.
bool Unsqueezer::build_table() {
  std::array<std::uint8_t, kMaxSqueezeNodes> state{};  // 0 not seen, 1 on the path, 2 done
  std::array<std::uint16_t, kMaxSqueezeNodes> path{};
  std::array<std::uint8_t, kMaxSqueezeNodes> next{};  // the value of each path node to look at next
  for (unsigned first = 0; first < count_; ++first) {
    if (state[first] != 0) continue;
    std::size_t depth = 0;
    path[depth] = static_cast<std::uint16_t>(first);
    next[depth] = 0;
    state[first] = 1;
    ++depth;
    while (depth > 0) {
      const unsigned node = path[depth - 1];
      if (next[depth - 1] == 2) {
        state[node] = 2;
        --depth;
        continue;
      }
      const int value = values_[2 * node + next[depth - 1]++];
      if (value < 0) continue;
      if (state[value] == 1) return false;
      if (state[value] == 2) continue;
      state[value] = 1;
      path[depth] = static_cast<std::uint16_t>(value);
      next[depth] = 0;
      ++depth;
    }
  }
  // Each (node, depth, code) reached by the fill covers its own share of the
  // table, so the fill takes at most twice the table's size in steps. The
  // table of single codes comes first; pairs of plain bytes whose codes fit
  // the table's bits together are joined after.
  std::array<std::uint32_t, std::size_t{1} << kTableBits> single;
  struct Step {
    std::uint16_t node;
    std::uint8_t depth;
    std::uint16_t code;
  };
  std::array<Step, 2 * kTableBits + 2> pending{};
  std::size_t count = 0;
  pending[count++] = {0, 0, 0};
  while (count > 0) {
    const Step step = pending[--count];
    for (unsigned bit = 0; bit < 2; ++bit) {
      const int value = values_[2 * step.node + bit];
      const unsigned depth = step.depth + 1u;
      const std::uint32_t code = step.code | (bit << step.depth);
      if (value < 0) {
        const std::uint32_t entry = single_entry(static_cast<unsigned>(-1 - value), depth);
        for (std::uint32_t high = 0; high < (1u << (kTableBits - depth)); ++high) single[code | (high << depth)] = entry;
      } else if (depth == kTableBits) {
        single[code] = kLongCode | static_cast<std::uint32_t>(value);
      } else {
        pending[count++] = {static_cast<std::uint16_t>(value), static_cast<std::uint8_t>(depth),
                            static_cast<std::uint16_t>(code)};
      }
    }
  }
  for (std::uint32_t code = 0; code < single.size(); ++code) {
    const std::uint32_t first = single[code];
    table_[code] = first;
    if (!(first & kPlainBytes)) continue;
    const unsigned used = entry_length(first);
    // The second code's entry is right when its code lies within the bits
    // left, whatever the bits beyond them.
    const std::uint32_t second = single[code >> used];
    if (!(second & kPlainBytes) || used + entry_length(second) > kTableBits) continue;
    table_[code] = (first & 0xFF) | ((second & 0xFF) << 8) | ((used + entry_length(second)) << 16) | (2u << 20) |
                   (used << 22) | kPlainBytes;
  }
  return true;
}

Expansion Unsqueezer::feed(std::span<const std::uint8_t> data) {
  if (state_ != Expansion::more) return state_;
  return state_ = decode(data.data(), data.data() + data.size(), false);
}

Expansion Unsqueezer::finish() {
  if (state_ != Expansion::more) return state_;
  return state_ = decode(nullptr, nullptr, true);
}

// Codes up to the table's length take one look-up each (two plain bytes
// where both codes fit); a longer one, or the last bits of the stream, are
// walked from node to node a bit at a time. The state that every code
// changes is held in locals (the bytes stored could otherwise alias it) and
// stored back at every return.
Expansion Unsqueezer::decode(const std::uint8_t* p, const std::uint8_t* end, bool last) {
  constexpr std::uint64_t kMask = (std::uint64_t{1} << kTableBits) - 1;
  const std::uint32_t* const table = table_.data();
  const std::int16_t* const values = values_.data();
  std::uint8_t* const base = buffer_.data();
  std::uint8_t* const room_end = base + buffer_.size() - kRoom;
  std::uint64_t bits = bits_;
  unsigned bit_count = bit_count_;
  unsigned node = node_;
  bool repeat_next = repeat_next_;
  std::uint8_t* out = base + held_;

  auto leave = [&](Expansion result) {
    bits_ = bits;
    bit_count_ = bit_count;
    node_ = node;
    repeat_next_ = repeat_next;
    held_ = static_cast<std::size_t>(out - base);
    return result;
  };
  // Hands the bytes held over to the sink; false when that failed.
  auto hand_over = [&] {
    held_ = static_cast<std::size_t>(out - base);
    out = base;
    return flush();
  };
  // Room for a repeat, or for the plain bytes of the bits held.
  auto make_room = [&] { return out < room_end || hand_over(); };
  // The stop code: a 0x90 still waiting for its count, or a checksum that
  // does not match, makes the data bad; otherwise the last bytes go out.
  auto stop = [&] {
    const std::uint32_t sum = sum_ + byte_sum(base, static_cast<std::size_t>(out - base));
    if (repeat_next || (sum & 0xFFFF) != checksum_) return leave(Expansion::bad);
    return leave(hand_over() ? Expansion::done : Expansion::write_failed);
  };
  // One symbol (not the stop code) through the run-length expansion; false
  // for a repeat before any byte.
  auto emit = [&](unsigned symbol) {
    if (repeat_next) {
      repeat_next = false;
      if (symbol == 0) {
        *out++ = kRepeatMark;
        return true;
      }
      // The previous byte is the last one out: held, or handed over already.
      const int previous = out > base ? out[-1] : previous_;
      if (previous < 0) return false;
      std::memset(out, previous, symbol - 1);
      out += symbol - 1;
      return true;
    }
    if (symbol == kRepeatMark) {
      repeat_next = true;
      return true;
    }
    *out++ = static_cast<std::uint8_t>(symbol);
    return true;
  };

  for (;;) {
    if (node != 0 || (bit_count < kTableBits && end - p < 8)) {
      while (bit_count <= 48 && p < end) {
        bits |= std::uint64_t{*p++} << bit_count;
        bit_count += 8;
      }
      if (node == 0 && bit_count >= kTableBits) continue;
      if (bit_count == 0 || (node == 0 && !last)) return leave(last ? Expansion::bad : Expansion::more);
      if (!make_room()) return leave(Expansion::write_failed);
      const int value = values[2 * node + (bits & 1)];
      bits >>= 1;
      --bit_count;
      if (value >= 0) {
        node = static_cast<unsigned>(value);
        continue;
      }
      node = 0;
      const unsigned symbol = static_cast<unsigned>(-1 - value);
      if (symbol == kStopSymbol) return stop();
      if (!emit(symbol)) return leave(Expansion::bad);
      continue;
    }
    if (end - p >= 8) {
      // At least 56 bits, so four codes of the table's length.
      bits |= load64(p) << bit_count;
      p += (63 - bit_count) >> 3;
      bit_count |= 56;
    }
    // The plain bytes of these bits fit the room kept; a repeat makes room
    // again after it.
    if (!make_room()) return leave(Expansion::write_failed);
    while (bit_count >= kTableBits) {
      const std::uint32_t entry = table[bits & kMask];
      if ((entry & kPlainBytes) && !repeat_next) {  // the common case: both bytes stored, the count kept
        out[0] = static_cast<std::uint8_t>(entry);
        out[1] = static_cast<std::uint8_t>(entry >> 8);
        out += entry_count(entry);
        bits >>= entry_length(entry);
        bit_count -= entry_length(entry);
        continue;
      }
      if (entry & kLongCode) {
        bits >>= kTableBits;
        bit_count -= kTableBits;
        node = entry & 0x1FF;
        break;
      }
      // A 0x90 or the stop code, or the count after a 0x90: the first code alone.
      const unsigned length = entry_first_length(entry);
      bits >>= length;
      bit_count -= length;
      const unsigned symbol = entry & kPlainBytes ? entry & 0xFF : entry & 0x1FF;
      if (symbol == kStopSymbol) return stop();
      if (!emit(symbol)) return leave(Expansion::bad);
      if (!make_room()) return leave(Expansion::write_failed);
    }
  }
}

// The checksum's sum is taken over the bytes as they leave, many at a time.
bool Unsqueezer::flush() {
  if (held_ == 0) return true;
  sum_ += byte_sum(buffer_.data(), held_);
  previous_ = buffer_[held_ - 1];
  const Transfer put = sink_->write(buffer_.data(), held_);
  written_ += put.count;
  const bool whole = put.count == held_ && !put.failed();
  held_ = 0;
  return whole;
}

}  // namespace tev
