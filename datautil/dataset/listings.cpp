/*
 * Lists the files of a drive and the names in a dictionary on the screen. Each listing first asks
 * what to show, then prints it and waits for RETURN. The dictionary listing opens its file in the
 * dialogue, under kDictionaryFile, and the printing step reads it to the end and closes it, so
 * these two must run in that order.
 */
#include "datautil/dataset/listings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "datautil/dataset/data_set_name.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"
#include "datautil/shell/prompts.h"
#include "datautil/console/rule.h"

namespace datautil {

std::vector<ListedName> listed_names(Shell& shell, std::string_view pattern) {
  std::vector<ListedName> shown;
  for (const FileSpec& f : shell.files.matching_names(pattern)) {
    ListedName& a = shown.emplace_back();
    std::memcpy(a.data(), f.name, 8);
    // The period's place is filled even without an extension, so the entries have equal length and
    // the columns line up: "POP80   .TXT".
    a[8] = std::memcmp(f.ext, "   ", 3) == 0 ? ' ' : '.';
    std::memcpy(a.data() + 9, f.ext, 3);
  }
  std::sort(shown.begin(), shown.end());
  return shown;
}

namespace {

// The names of the drive's files, six a line 13 columns apart.
void show_file_names(Shell& shell, std::string_view pattern) {
  Screen& screen = shell.screen;
  for (const ListedName& a : listed_names(shell, pattern)) {
    screen.text(std::string_view(a.data(), a.size()));
    // 13 is the blank between two names plus the 12 characters of the next one, so the line ends
    // when another name would not fit.
    if (screen.column() + 13 < Screen::kWidth) {
      screen.text(" ");
    } else {
      screen.end_line();
    }
  }
  // Ends a row that is only partly filled; after a full row, or with no names, there is nothing to
  // end.
  if (!screen.at_line_start()) screen.end_line();
}

}  // namespace

FileNamesJob file_names_job(std::string_view drives) {
  // The letters may stand anywhere in the reply: "AB" or "b,a" picks both drives, and a reply with
  // neither goes straight to the closing prompt.
  return {drives.find_first_of("Aa") != std::string_view::npos, drives.find_first_of("Bb") != std::string_view::npos};
}

void list_file_names(Shell& shell) {
  ErrorTrap::Routine routine(shell.trap, "LIST FILE NAMES");
  const FileNamesJob job = file_names_job(ask(shell, "ENTER 'A' FOR A DRIVE, 'B' FOR B DRIVE : "));
  if (job.drive_a) {
    show_file_names(shell, "A:*.*");
    shell.screen.line("");
  }
  if (job.drive_b) {
    show_file_names(shell, "B:*.*");
    shell.screen.line("");
  }
  field_prompt(shell.screen, "HIT RETURN TO CONTINUE", /*question_mark=*/true);
}

Opened open_dictionary_file(Shell& shell, std::string_view base_name) {
  // The drive typed stays in front, so "B:CITY" opens "B:CITY.DCT".
  return shell.files.open_read(kDictionaryFile, DataSetName(std::string(base_name)).dictionary());
}

void list_dictionary_names(Shell& shell) {
  Screen& screen = shell.screen;
  std::string line;
  // Lines go to the screen without passing through an ItemNameTable, so the 32-item limit does not
  // apply here.
  for (long number = 1; !shell.files.at_end(kDictionaryFile); ++number) {
    shell.files.read_line(kDictionaryFile, line);
    screen.integer(number);
    screen.text(" ");
    screen.text(line);
    screen.end_line();
  }
  shell.files.close(kDictionaryFile);
}

namespace {

// Asks until the dictionary of the name typed is open.
DictionaryJob dictionary_dialogue(Shell& shell) {
  // Leaves with an open dictionary, or by the exception that a cancel throws; a retry asks for the
  // name again.
  for (;;) {
    DictionaryJob job{ask(shell, "ENTER FILE NAME : ")};
    // Tested before any file is opened, so no error line comes first.
    if (has_extension(job.base_name)) {
      extension_notice(shell);
      continue;
    }
    if (open_dictionary_file(shell, job.base_name)) return job;
    missing_dictionary_dialogue(shell);
  }
}

}  // namespace

void list_dictionary(Shell& shell, DataSetState& state) {
  ErrorTrap::Routine routine(shell.trap, "LIST DICTIONARY");
  const DictionaryJob job = dictionary_dialogue(shell);
  // Set only once the dictionary is open, so a cancelled request keeps the name of the earlier
  // listing.
  state.dictionary_base_name = job.base_name;
  Screen& screen = shell.screen;
  screen.line("");
  screen.text("DATA DICTIONARY FOR FILE : ");
  screen.text(job.base_name);
  screen.end_line();
  screen.line(rule(38));
  list_dictionary_names(shell);
  screen.line(rule(37));
  hit_return(shell, "HIT RETURN TO CONTINUE");
}

}  // namespace datautil
