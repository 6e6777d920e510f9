/*
 * Turns away a command's names by calling fail() with the offending name and a reason; a check
 * that returns has found nothing to refuse. Drive letters come from drive_prefix_letter, and
 * whether a file is there is asked of the shell: its files for datautil names, its paths for host
 * paths. The three checks on new outputs let everything pass once `replace` is set.
 */
#include "datautil/commands/name_checks.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <system_error>

#include "datautil/commands/command_failed.h"
#include "datautil/dataset/data_set_name.h"
#include "datautil/files/file_spec.h"
#include "datautil/files/host_paths.h"

namespace datautil {

namespace {

constexpr std::string_view kReplaceHint = " (--replace replaces it)";

}  // namespace

void declare_replace(CLI::App& command, bool& replace) {
  command.add_flag("--replace", replace, "replace the output when it exists (without it an existing output is kept "
                                         "and the command fails)");
}

std::optional<char> drive_of(std::string_view name) {
  const char drive = drive_prefix_letter(name);
  // 0 means no drive prefix. Z is a prefix letter but no drive, so "Z:X" gives nothing, just as
  // "X" does.
  if (drive == 0 || drive > 'Y') return std::nullopt;
  return drive;
}

std::string no_drive_words(char drive) {
  // With an error code current_path does not throw, so the message can still be made, with "." for
  // the folder.
  std::error_code error;
  std::string here = std::filesystem::current_path(error).string();
  if (error) here = ".";
  return std::string("no drive ") + drive + ": here (the folder " + drive + " of " + here +
         "; -C DIR starts elsewhere)";
}

void check_drives(Shell& shell, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (const std::optional<char> drive = drive_of(name); drive && !shell.files.drive_ready(*drive))
      fail(name, no_drive_words(*drive));
}

void check_csv_path(const std::string& path) {
  const char drive = drive_prefix_letter(path);
  // Tests the bare prefix letter, not drive_of, so "Z:X.CSV" is refused too.
  if (drive == 0) return;
  fail(path, std::string("CSV files are host paths (") + drive + "/" + path.substr(2) + " is the file of drive " +
                 drive + ":)");
}

void check_new_data_set(Shell& shell, const std::string& name, bool replace) {
  if (replace) return;
  const DataSetName output(name);
  // One of the two files is enough to refuse; only kOk counts as there.
  if (shell.files.look_up(output.data_file()) == kOk || shell.files.look_up(output.dictionary()) == kOk)
    fail(name, std::string("data set exists") + std::string(kReplaceHint));
}

void check_new_file(Shell& shell, const std::string& name, bool replace) {
  if (!replace && shell.files.look_up(name) == kOk) fail(name, std::string("file exists") + std::string(kReplaceHint));
}

void check_new_csv(Shell& shell, const std::string& path, bool replace) {
  // "-" is not looked up, so a file of that name does not matter.
  if (!replace && path != "-" && shell.paths->holds_file(path))
    fail(path, std::string("file exists") + std::string(kReplaceHint));
}

}  // namespace datautil
