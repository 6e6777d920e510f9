// Files as datautil writes them, for fixtures and expected bytes.
#pragma once

#include <string>

namespace testsupport {

// `bytes`, then the end-of-file mark and 0x1A filler up to a whole 128-byte block.
inline std::string as_blocks(std::string bytes) {
  bytes += '\x1a';
  bytes.append((128 - bytes.size() % 128) % 128, '\x1a');
  return bytes;
}

// `text` with every "\n" turned into CR LF, in whole blocks as above.
inline std::string as_written(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return as_blocks(std::move(out));
}

}  // namespace testsupport
