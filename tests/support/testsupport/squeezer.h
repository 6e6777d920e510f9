// A squeezer for tests and benchmarks: data in the squeezed layout that
// tev's -x expands. The bytes are first put in the run-length form (a run
// of one byte as the byte, 0x90 and its length; a 0x90 byte as 0x90 0), then
// coded by a Huffman code of those symbols and the stop code, its tree
// stored as nodes of two values (a node's number, -1 - byte, or -257 for
// the stop code) with node 0 at the root, and the bits stored least
// significant first. Parts can be changed before they are put together, to
// make broken data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tevtest {

struct Squeezed {
  std::uint16_t checksum = 0;
  std::string name;                  // stored before its zero byte
  std::vector<std::int16_t> values;  // two a node
  std::string stream;                // the coded bits, the last byte filled with 0 bits

  std::string bytes() const {
    std::string out = "\x76\xFF";
    put_word(out, checksum);
    out += name;
    out += '\0';
    put_word(out, static_cast<std::uint16_t>(values.size() / 2));
    for (std::int16_t v : values) put_word(out, static_cast<std::uint16_t>(v));
    return out + stream;
  }

  static void put_word(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
  }
};

inline constexpr unsigned kSqueezeStop = 256;

// The run-length form of `data`, as symbols 0 to 255.
inline std::vector<unsigned> run_length_form(const std::string& data) {
  std::vector<unsigned> symbols;
  auto put_byte = [&](unsigned byte) {
    symbols.push_back(byte);
    if (byte == 0x90) symbols.push_back(0);
  };
  for (std::size_t k = 0; k < data.size();) {
    const auto byte = static_cast<unsigned char>(data[k]);
    std::size_t run = 1;
    while (k + run < data.size() && run < 255 && static_cast<unsigned char>(data[k + run]) == byte) ++run;
    put_byte(byte);
    if (run >= 3 || (byte == 0x90 && run == 2)) {
      symbols.push_back(0x90);
      symbols.push_back(static_cast<unsigned>(run));
    } else if (run == 2) {
      put_byte(byte);
    }
    k += run;
  }
  return symbols;
}

// Codes `symbols` and the stop code after them.
inline Squeezed huffman_code(const std::vector<unsigned>& symbols, std::uint16_t checksum, const std::string& name) {
  Squeezed out;
  out.checksum = checksum;
  out.name = name;
  std::vector<std::uint64_t> counts(kSqueezeStop + 1, 0);
  for (unsigned s : symbols) ++counts[s];
  counts[kSqueezeStop] = 1;
  if (symbols.empty()) return out;  // an empty file: no nodes and no bits
  // Tree nodes: leaves first (symbol), then joined pairs (children).
  struct Node {
    std::uint64_t count;
    int symbol;  // -1 for a joined node
    int child[2];
  };
  std::vector<Node> nodes;
  std::vector<int> open;
  for (unsigned s = 0; s <= kSqueezeStop; ++s) {
    if (counts[s] == 0) continue;
    nodes.push_back({counts[s], static_cast<int>(s), {-1, -1}});
    open.push_back(static_cast<int>(nodes.size() - 1));
  }
  while (open.size() > 1) {
    std::stable_sort(open.begin(), open.end(), [&](int a, int b) { return nodes[a].count > nodes[b].count; });
    const int a = open.back();
    open.pop_back();
    const int b = open.back();
    open.pop_back();
    nodes.push_back({nodes[a].count + nodes[b].count, -1, {a, b}});
    open.push_back(static_cast<int>(nodes.size() - 1));
  }
  // Joined nodes numbered from the root in breadth-first order; the code of
  // each symbol is its path from the root.
  std::vector<int> order{open[0]};
  std::vector<int> number(nodes.size(), -1);
  std::vector<std::vector<int>> code(kSqueezeStop + 1);
  std::vector<std::vector<int>> path(nodes.size());
  number[open[0]] = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Node& n = nodes[order[k]];
    for (int side = 0; side < 2; ++side) {
      const int c = n.child[side];
      path[c] = path[order[k]];
      path[c].push_back(side);
      if (nodes[c].symbol >= 0) {
        code[nodes[c].symbol] = path[c];
      } else {
        number[c] = static_cast<int>(order.size());
        order.push_back(c);
      }
    }
  }
  for (int index : order) {
    for (int side = 0; side < 2; ++side) {
      const Node& c = nodes[nodes[index].child[side]];
      out.values.push_back(static_cast<std::int16_t>(c.symbol >= 0 ? -1 - c.symbol : number[nodes[index].child[side]]));
    }
  }
  unsigned bit = 0;
  auto put_code = [&](unsigned s) {
    for (int b : code[s]) {
      if (bit % 8 == 0) out.stream += '\0';
      if (b) out.stream.back() = static_cast<char>(out.stream.back() | (1 << (bit % 8)));
      ++bit;
    }
  };
  for (unsigned s : symbols) put_code(s);
  put_code(kSqueezeStop);
  return out;
}

inline std::uint16_t squeeze_checksum(const std::string& data) {
  unsigned sum = 0;
  for (char c : data) sum += static_cast<unsigned char>(c);
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

inline Squeezed squeeze_parts(const std::string& data, const std::string& name) {
  return huffman_code(run_length_form(data), squeeze_checksum(data), name);
}

// `data` squeezed under `name`, its parts first changed by `change`.
template <class Change>
std::string squeeze_changed(const std::string& data, const std::string& name, Change change) {
  Squeezed parts = squeeze_parts(data, name);
  change(parts);
  return parts.bytes();
}

// `data` squeezed under the original name `name`.
inline std::string squeeze(const std::string& data, const std::string& name) {
  return squeeze_parts(data, name).bytes();
}

}  // namespace tevtest
