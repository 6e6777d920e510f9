// Data files for the benchmarks, as datautil writes them.
#pragma once

#include <initializer_list>
#include <string>

#include "datautil/console/fake_console.h"
#include "datautil/shell/wired_shell.h"
#include "testsupport/as_written.h"

namespace benchdata {

// `count` records with codes 10000 on, each of twelve item pairs.
inline std::string records(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    text += std::to_string(10000 + k);
    for (int item = 0; item < 12; ++item) text += ", 0 , " + std::to_string(k * 13 + item) + ".5 ";
    text += "\r\n";
  }
  return testsupport::as_blocks(text);
}

// A dictionary of twelve names, ITEM 1 to ITEM 12.
inline std::string names() {
  std::string text;
  for (int item = 1; item <= 12; ++item) text += "ITEM " + std::to_string(item) + "\r\n";
  return testsupport::as_blocks(text);
}

// A shell on `disk` whose console answers with `replies`.
struct ScriptedShell {
  ScriptedShell(datautil::Disk& disk, std::initializer_list<const char*> replies) : wired(console, disk) {
    for (const char* reply : replies) console.add_reply(reply);
  }
  datautil::FakeConsole console;
  datautil::WiredShell wired;
  datautil::Shell& shell = wired.shell;
  datautil::TextFiles& files = wired.files;
};

}  // namespace benchdata
