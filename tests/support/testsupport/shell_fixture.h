// A shell on a scripted console and a disk in memory, for unit tests of the
// requests and of the layers under them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"
#include "datautil/shell/wired_shell.h"
#include "testsupport/as_written.h"

namespace datautil {

using testsupport::as_written;

struct ShellFixture : ::testing::Test {
  FakeConsole console;
  FakeDisk disk;
  WiredShell wired{console, disk};
  Shell& shell = wired.shell;
  Screen& screen = wired.screen;
  ErrorTrap& trap = wired.trap;
  TextFiles& files = wired.files;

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
