// The fixture of the text files' tests: three files over a fake disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/files/control.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/fake_disk.h"
#include "datautil/files/text_files.h"
#include "datautil/numbers/number_form.h"
#include "testsupport/as_written.h"

namespace datautil {

using testsupport::as_blocks;

// The names matching `spec`, as host names ("NAME.EXT"), sorted.
inline std::vector<std::string> matching(TextFiles& files, std::string_view spec) {
  std::vector<std::string> names;
  for (const FileSpec& f : files.matching_names(spec)) {
    char name[12];
    names.emplace_back(name, f.host_name(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Files : public ::testing::Test {
 protected:
  // Opens `bytes` as file 1.
  void open(const std::string& bytes) {
    disk.put("IN.TXT", bytes);
    ASSERT_TRUE(files.open_read(1, "IN.TXT"));
  }
  // The next numeric field as a flag (7 digits) or a value (16), in the
  // standard number form without its blanks.
  std::string flag() { return shown(files.read_number_field(1, Precision::kSingle), Precision::kSingle); }
  std::string value() { return shown(files.read_number_field(1, Precision::kDouble), Precision::kDouble); }
  static std::string shown(const Decimal& number, Precision precision) {
    std::string text(number_form(number, precision).view());
    return text.substr(text[0] == ' ' ? 1 : 0, text.size() - (text[0] == ' ' ? 2 : 1));
  }
  // Runs `op` and expects the fatal error `code`.
  template <typename Op>
  void expect_fatal(int code, Op op) {
    EXPECT_THROW(op(), EndProgram);
    EXPECT_EQ(trap.last_error, code);
  }

  FakeConsole console;
  Screen screen{console};
  ErrorTrap trap{screen};
  FakeDisk disk;
  TextFiles files{disk, trap};
  std::string text;
};

}  // namespace datautil
