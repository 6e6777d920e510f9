// One-line commands of datautil beside the menu, for end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/run_program.h"
#include "testsupport/temp_dir.h"

namespace testsupport {

// datautil with `args`, nothing on standard input.
inline RunResult run_command(const std::string& cwd, const std::vector<std::string>& args) {
  return run_program(DATAUTIL_BIN, args, cwd, "");
}

// The sample drives A and B of examples/, copied into `disk`.
inline void copy_examples(const TempDir& disk) {
  const std::filesystem::path examples = std::filesystem::path(__FILE__).parent_path() / "../../examples";
  for (const char* drive : {"A", "B"})
    std::filesystem::copy(examples / drive, disk / drive, std::filesystem::copy_options::recursive);
}

// The menu run with `replies` after the choice, then choice 7.
inline RunResult run_menu(const std::string& cwd, const std::string& choice, std::vector<std::string> replies) {
  replies.insert(replies.begin(), choice);
  replies.push_back("7");
  return run_datautil(cwd, replies);
}

// `head` followed by `tail`.
inline std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The text between the first `from` in `text` and the next `to` after it.
inline std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  EXPECT_NE(start, std::string::npos) << "no " << from << " in " << text;
  if (start == std::string::npos) return "";
  const std::size_t end = text.find(to, start + from.size());
  EXPECT_NE(end, std::string::npos) << "no " << to << " in " << text;
  return text.substr(start + from.size(), end == std::string::npos ? std::string::npos : end - start - from.size());
}

}  // namespace testsupport
