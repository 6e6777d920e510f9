#include "datautil/dataset/listings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"
#include "datautil/shell/prompts.h"
#include "datautil/console/rule.h"

namespace datautil {

namespace {

// The names of the drive's files, in code order, six a line 13 columns
// apart; nothing when none matches (the files layer reported it).
void show_file_names(Shell& shell, std::string_view pattern) {
  // Each name as shown: 8 name positions, "." (a blank when there is no
  // extension), 3 extension positions.
  std::vector<std::array<char, 12>> shown;
  for (const FileSpec& f : shell.files.matching_names(pattern)) {
    std::array<char, 12>& a = shown.emplace_back();
    std::memcpy(a.data(), f.name, 8);
    a[8] = std::memcmp(f.ext, "   ", 3) == 0 ? ' ' : '.';
    std::memcpy(a.data() + 9, f.ext, 3);
  }
  std::sort(shown.begin(), shown.end());
  Screen& screen = shell.screen;
  for (const auto& a : shown) {
    screen.text(std::string_view(a.data(), a.size()));
    if (screen.column() + 13 < Screen::kWidth) {
      screen.text(" ");
    } else {
      screen.end_line();
    }
  }
  if (!screen.at_line_start()) screen.end_line();
}

}  // namespace

void list_file_names(Shell& shell) {
  ErrorTrap::Routine routine(shell.trap, "LIST FILE NAMES");
  const std::string drives = ask(shell, "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : ");
  const bool drive_a = drives.find_first_of("Aa") != std::string::npos;
  const bool drive_b = drives.find_first_of("Bb") != std::string::npos;
  if (drive_a) {
    show_file_names(shell, "A:*.*");
    shell.screen.line("");
  }
  if (drive_b) {
    show_file_names(shell, "B:*.*");
    shell.screen.line("");
  }
  field_prompt(shell.screen, "HIT RETURN TO CONTINUE", /*question_mark=*/true);
}

void list_dictionary(Shell& shell, DataSetState& state) {
  ErrorTrap::Routine routine(shell.trap, "LIST DICTIONARY");
  std::string& name = state.dictionary_base_name;
  for (;;) {
    name = ask(shell, "ENTER FILE NAME : ");
    // Tested before any file is opened, so no error line comes first.
    if (has_extension(name)) {
      extension_notice(shell);
      continue;
    }
    if (shell.files.open_read(kDictionaryFile, name + ".DCT")) break;
    missing_dictionary_dialogue(shell);
  }
  Screen& screen = shell.screen;
  screen.line("");
  screen.text("DATA DICTIONARY FOR FILE : ");
  screen.text(name);
  screen.end_line();
  screen.line(rule(38));
  std::string line;
  for (long number = 1; !shell.files.at_end(kDictionaryFile); ++number) {
    shell.files.read_line(kDictionaryFile, line);
    screen.integer(number);
    screen.text(" ");
    screen.text(line);
    screen.end_line();
  }
  shell.files.close(kDictionaryFile);
  screen.line(rule(37));
  hit_return(shell, "HIT RETURN TO CONTINUE");
}

}  // namespace datautil
