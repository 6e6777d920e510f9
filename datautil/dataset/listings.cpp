#include "datautil/dataset/listings.h"

#include <string>

#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"
#include "datautil/shell/prompts.h"
#include "datautil/console/rule.h"

namespace datautil {

void list_file_names(Shell& shell) {
  ErrorTrap::Routine routine(shell.trap, "LIST FILE NAMES");
  const std::string drives = ask(shell, "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : ");
  const bool drive_a = drives.find_first_of("Aa") != std::string::npos;
  const bool drive_b = drives.find_first_of("Bb") != std::string::npos;
  if (drive_a) {
    shell.files.directory_listing(shell.screen, "A:*.*");
    shell.screen.line("");
  }
  if (drive_b) {
    shell.files.directory_listing(shell.screen, "B:*.*");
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
