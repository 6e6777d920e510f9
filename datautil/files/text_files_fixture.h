// The fixture of the text files' tests: three files over a fake disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
  // standard number form without its blanks; "END" at the end of the data.
  std::string flag() { return number(Precision::kSingle); }
  std::string value() { return number(Precision::kDouble); }
  std::string number(Precision precision) {
    char out[kNumberFieldMax];
    std::uint16_t starts[2];
    if (files.read_number_forms(1, {&precision, 1}, out, starts) == 0) return "END";
    return shown(std::string_view(out + 1, starts[1] - 1u));
  }
  // A standard number form without its sign blank and its trailing blank.
  static std::string shown(std::string_view form) {
    if (form.front() == ' ') form.remove_prefix(1);
    form.remove_suffix(1);
    return std::string(form);
  }
  static std::string shown(const Decimal& number, Precision precision) { return shown(number_form(number, precision).view()); }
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
