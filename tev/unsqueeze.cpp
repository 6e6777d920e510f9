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
constexpr std::size_t kMostPerSymbol = 254;  // a repeat's bytes
// A table entry: the symbol and its code's length, kPlainByte set for a byte
// that stands for itself (not 0x90, not the stop code); or, with kLongCode
// set, the node reached after the table's bits.
constexpr std::uint32_t kLongCode = 0x80000000;
constexpr std::uint32_t kPlainByte = 0x40000000;

std::uint16_t word(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

std::uint32_t byte_sum(const std::uint8_t* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t k = 0; k < size; ++k) sum += data[k];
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
  // table, so the fill takes at most twice the table's size in steps.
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
        const auto symbol = static_cast<std::uint32_t>(-1 - value);
        const std::uint32_t entry =
            (depth << 16) | symbol | (symbol != kRepeatMark && symbol != kStopSymbol ? kPlainByte : 0);
        for (std::uint32_t high = 0; high < (1u << (kTableBits - depth)); ++high) table_[code | (high << depth)] = entry;
      } else if (depth == kTableBits) {
        table_[code] = kLongCode | static_cast<std::uint32_t>(value);
      } else {
        pending[count++] = {static_cast<std::uint16_t>(value), static_cast<std::uint8_t>(depth),
                            static_cast<std::uint16_t>(code)};
      }
    }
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

// The state that every symbol changes, held in locals while a piece is
// decoded (the bytes written could otherwise alias it) and stored back at
// every return.
struct Unsqueezer::Hot {
  explicit Hot(Unsqueezer& u)
      : self(u), bits(u.bits_), bit_count(u.bit_count_), node(u.node_), base(u.buffer_.data()),
        out(base + u.held_), room_end(base + u.buffer_.size() - kMostPerSymbol), repeat_next(u.repeat_next_) {}
  ~Hot() {
    self.bits_ = bits;
    self.bit_count_ = bit_count;
    self.node_ = node;
    self.held_ = static_cast<std::size_t>(out - base);
    self.repeat_next_ = repeat_next;
  }
  Hot(const Hot&) = delete;
  Hot& operator=(const Hot&) = delete;

  // Hands the bytes held over to the sink; false when that failed.
  bool hand_over() {
    self.held_ = static_cast<std::size_t>(out - base);
    const bool whole = self.flush();
    out = base;
    return whole;
  }
  // Room for the longest repeat.
  bool make_room() { return out < room_end || hand_over(); }

  // One symbol (not the stop code) through the run-length expansion; false
  // for a repeat before any byte.
  bool emit(unsigned symbol) {
    if (repeat_next) {
      repeat_next = false;
      if (symbol == 0) {
        *out++ = kRepeatMark;
        return true;
      }
      // The previous byte is the last one out: held, or handed over already.
      const int previous = out > base ? out[-1] : self.previous_;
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
  }

  Unsqueezer& self;
  std::uint64_t bits;
  unsigned bit_count;
  unsigned node;
  std::uint8_t* const base;
  std::uint8_t* out;
  std::uint8_t* const room_end;
  bool repeat_next;
};

// Codes up to the table's length take one look-up each; a longer one, or the
// last bits of the stream, are walked from node to node a bit at a time.
Expansion Unsqueezer::decode(const std::uint8_t* data, const std::uint8_t* end, bool last) {
  constexpr std::uint64_t kMask = (std::uint64_t{1} << kTableBits) - 1;
  const std::uint32_t* const table = table_.data();
  const std::int16_t* const values = values_.data();
  const std::uint8_t* p = data;
  Hot h(*this);
  for (;;) {
    if (h.node != 0 || (h.bit_count < kTableBits && end - p < 8)) {
      while (h.bit_count <= 48 && p < end) {
        h.bits |= std::uint64_t{*p++} << h.bit_count;
        h.bit_count += 8;
      }
      if (h.node == 0 && h.bit_count >= kTableBits) continue;
      if (h.bit_count == 0 || (h.node == 0 && !last)) return last ? Expansion::bad : Expansion::more;
      if (!h.make_room()) return Expansion::write_failed;
      const int value = values[2 * h.node + (h.bits & 1)];
      h.bits >>= 1;
      --h.bit_count;
      if (value >= 0) {
        h.node = static_cast<unsigned>(value);
        continue;
      }
      h.node = 0;
      const unsigned symbol = static_cast<unsigned>(-1 - value);
      if (symbol == kStopSymbol) return stop(h);
      if (!h.emit(symbol)) return Expansion::bad;
      continue;
    }
    if (end - p >= 8) {
      // At least 56 bits, so four codes of the table's length.
      h.bits |= load64(p) << h.bit_count;
      p += (63 - h.bit_count) >> 3;
      h.bit_count |= 56;
    }
    while (h.bit_count >= kTableBits) {
      if (!h.make_room()) return Expansion::write_failed;
      const std::uint32_t entry = table[h.bits & kMask];
      if (entry & kLongCode) {
        h.bits >>= kTableBits;
        h.bit_count -= kTableBits;
        h.node = entry & 0x1FF;
        break;
      }
      const unsigned length = (entry >> 16) & 0xFF;
      h.bits >>= length;
      h.bit_count -= length;
      const unsigned symbol = entry & 0xFFFF;
      if ((entry & kPlainByte) && !h.repeat_next) {  // the common case
        *h.out++ = static_cast<std::uint8_t>(symbol);
        continue;
      }
      if (symbol == kStopSymbol) return stop(h);
      if (!h.emit(symbol)) return Expansion::bad;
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

// The stop code: a 0x90 still waiting for its count, or a checksum that
// does not match, makes the data bad; otherwise the last bytes go out.
Expansion Unsqueezer::stop(Hot& hot) {
  const std::uint32_t sum = sum_ + byte_sum(hot.base, static_cast<std::size_t>(hot.out - hot.base));
  if (hot.repeat_next || (sum & 0xFFFF) != checksum_) return Expansion::bad;
  return hot.hand_over() ? Expansion::done : Expansion::write_failed;
}

}  // namespace tev
