// A shell on a scripted console and a disk in memory, for the unit tests of
// the data set layer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datautil/shell/fake_console.h"
#include "datautil/shell/fake_disk.h"
#include "datautil/shell/shell.h"

namespace datautil {

// `text` with every "\n" turned into CR LF, the end-of-file mark and 0x1A
// filler up to a whole 128-byte block: a file as datautil writes it.
inline std::string as_written(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  out += '\x1a';
  out.append((128 - out.size() % 128) % 128, '\x1a');
  return out;
}

struct ShellFixture : ::testing::Test {
  FakeConsole console;
  Screen screen{console};
  ErrorTrap trap{screen};
  FakeDisk disk;
  TextFiles files{disk, trap};
  Shell shell{screen, trap, files, {}, {}};

  void replies(std::vector<std::string> lines) {
    for (auto& line : lines) console.add_reply(std::move(line));
  }
  // A dictionary of `count` lines named ITEM 1, ITEM 2, ...
  static std::string numbered_names(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += "ITEM " + std::to_string(k) + "\n";
    return text;
  }
};

}  // namespace datautil
