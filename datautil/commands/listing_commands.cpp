/*
 * Runs the two listing commands, one for the file names on drives and one for a data set's
 * dictionary. Both check their words first and write to the shell's screen only afterwards, so a
 * wrong name prints no partial list. An empty drive is the exception: it is reported after the
 * other drives have been listed.
 */
#include "datautil/commands/listing_commands.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "datautil/commands/command_failed.h"
#include "datautil/commands/name_checks.h"
#include "datautil/dataset/listings.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"

namespace datautil {

void declare_files(CLI::App& command, FilesWords& words) {
  // Without the argument the parser leaves words.drives as it was, so the default AB has to be its
  // initial value; run_files adds none.
  command.add_option("DRIVES", words.drives, "the drive letters, listed in drive order (A, B, AB; without them, AB)")
      ->type_name("");
}

namespace {

// "CNTY80  .TXT" as "CNTY80.TXT", "NOTES       " as "NOTES".
std::string plain_name(const ListedName& listed) {
  const std::string_view shown(listed.data(), listed.size());
  std::string name(shown.substr(0, 8));
  // Characters 0 to 7 are the name, 8 the period and 9 onward the extension. For an all-blank part
  // the search gives npos, and npos + 1 is 0, so the whole part is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  std::string ext(shown.substr(9));
  ext.erase(ext.find_last_not_of(' ') + 1);
  return ext.empty() ? name : name + "." + ext;
}

}  // namespace

void run_files(Shell& shell, const FilesWords& words) {
  ErrorTrap::Routine routine(shell.trap, "LIST FILE NAMES");
  // Each letter of the words names a drive (a colon after it is allowed);
  // they are listed in drive order, A first.
  bool wanted['Y' - 'A' + 1] = {};
  for (char c : words.drives) {
    if (c == ' ' || c == ':' || c == ',') continue;
    const std::optional<char> drive = drive_of(std::string{c, ':'});
    if (!drive) fail(std::string{c}, std::string("no drive ") + c + ": here (drives are A: to Y:)");
    // Every drive is checked in this loop, before the listing starts. Marking instead of listing
    // here also makes BA print A first and AA print A once.
    if (!shell.files.drive_ready(*drive)) fail(std::string{*drive}, no_drive_words(*drive));
    wanted[*drive - 'A'] = true;
  }
  std::string empty;
  for (char drive = 'A'; drive <= 'Y'; ++drive) {
    if (!wanted[drive - 'A']) continue;
    const std::vector<ListedName> names = listed_names(shell, std::string{drive, ':', '*', '.', '*'});
    // Collects the empty drives as "A" or "A and B" so that the remaining ones are still listed.
    if (names.empty()) empty += empty.empty() ? std::string{drive} : std::string(" and ") + drive;
    for (const ListedName& listed : names) {
      shell.screen.text(std::string{drive, ':'} + plain_name(listed));
      shell.screen.end_line();
    }
  }
  // Names already printed stay on standard output, yet the command fails. A single letter has
  // length 1, which picks "drive" over "drives".
  if (!empty.empty()) fail((empty.size() == 1 ? "drive " : "drives ") + empty, "no files");
}

void declare_dict(CLI::App& command, DictWords& words) {
  command.add_option("DATASET", words.data_set, "the data set (A:CNTY80)")->required()->type_name("");
}

void run_dict(Shell& shell, const DictWords& words) {
  ErrorTrap::Routine routine(shell.trap, "LIST DICTIONARY");
  check_drives(shell, {words.data_set});
  const DictionaryJob job{words.data_set};
  if (has_extension(job.base_name)) fail(job.base_name, plain_words(Refusal::kTakesNoExtension));
  // Leaves the dictionary open in the shell, where list_dictionary_names finds it; that call gets
  // no name and must come after this one.
  if (const Opened opened = open_dictionary_file(shell, job.base_name); !opened)
    fail(job.base_name, opened.error == kFileNotFound ? plain_words(Refusal::kNoDictionary) : plain_error(opened.error));
  list_dictionary_names(shell);
}

}  // namespace datautil
