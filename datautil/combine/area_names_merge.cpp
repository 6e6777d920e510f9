#include "datautil/combine/area_names_merge.h"

#include <string>
#include <string_view>

#include "datautil/combine/names_merge_files.h"
#include "datautil/dataset/input_file.h"
#include "datautil/shell/dialogues.h"
#include "datautil/console/rule.h"

namespace datautil {
namespace {

constexpr std::string_view kNotice[] = {
    "WARNING : USE THIS FUNCTION ONLY AFTER ALL PARTITIONS AND RECOMBINATIONS",
    "HAVE BEEN COMPLETED. OUTPUT FILES PRODUCED BY THIS FUNCTION CANNOT BE",
    "USED AS INPUT FOR FURTHER PARTITIONS AND RECOMBINATIONS USING THIS SYSTEM",
    rule(72),
    "COPIES OF MATCHING RECORDS FROM THE GEOGRAPHIC REFERENCE FILE WILL BECOME",
    "THE FIRST PART OF EACH OUTPUT RECORD. COPIES OF THE DATA RECORDS",
    "EXCLUDING THE STATE-COUNTY CODES WILL BECOME THE SECOND PART OF EACH",
};

// The next data record, whole. Lines of blanks and tabs only are no record,
// so blank lines at the end of the data file end it. False at the end.
bool next_data_record(TextFiles& files, std::string& line) {
  while (!InputFile::names_data().at_end(files)) {
    InputFile::names_data().read_whole_line(files, line);
    if (line.find_first_not_of(" \t") != std::string::npos) return true;
  }
  return false;
}

// Reads the reference file forward up to the first record that begins with
// `code`. False when it ends first. The search starts from a single blank,
// so that no reference record serves two data records (and an empty code
// matches at once).
bool find_reference(TextFiles& files, std::string_view code, std::string& reference) {
  reference.assign(1, ' ');
  while (reference.compare(0, code.size(), code) != 0) {
    if (InputFile::reference().at_end(files)) return false;
    InputFile::reference().read_whole_line(files, reference);
  }
  return true;
}

// Writes one named record per data record. False when the reference file
// ended with data records left.
bool merge_names(Shell& shell, OutputFiles& output, long& count) {
  ErrorTrap::Routine routine(shell.trap, "MERGE NAMES");
  TextFiles& files = shell.files;
  Screen& screen = shell.screen;
  std::string data;
  std::string reference;
  count = 0;
  for (;;) {
    if (!next_data_record(files, data)) return true;
    if (InputFile::reference().at_end(files)) return false;
    // The data code runs to the first comma; without one it is the whole line.
    const std::string_view record(data);
    const std::string_view code = record.substr(0, record.find(','));
    if (!find_reference(files, code, reference)) return false;
    output.write(reference);
    output.write(record.substr(code.size()));
    output.end_line();
    ++count;
    if (!shows_progress(shell)) continue;
    screen.text("MATCH ");
    screen.integer(count);
    screen.text(code);
    screen.end_line();
  }
}

}  // namespace

bool run_names_merge(Shell& shell, OutputFiles& output) {
  long count = 0;
  if (!merge_names(shell, output, count)) {
    // The output never takes its name: what held it keeps it.
    output.discard();
    shell.files.close_all();
    return false;
  }
  shell.files.close_all();
  Screen& screen = shell.screen;
  screen.text("NAMES AND CODES ADDED TO ");
  screen.integer(count);
  screen.text(" RECORDS");
  screen.end_line();
  return true;
}

void area_names_merge(Shell& shell) {
  ErrorTrap::Routine routine(shell.trap, "AREA NAMES MERGE");
  Screen& screen = shell.screen;
  screen.clear();
  for (std::string_view line : kNotice) screen.line(line);

  NamesMergeJob job;
  job.data_file = open_names_data_file(shell);
  OutputFiles output(shell, OutputFiles::Kind::kSingleFile);
  if (!create_names_output_file(shell, job.data_file, output)) return;
  job.output = output.name().typed();
  screen.line("INSERT DISK CONTAINING GEOGRAPHIC REFERENCE FILE INTO DRIVE A.");
  hit_return(shell, "HIT RETURN WHEN READY.");
  job.reference = open_reference_file(shell, job.output);

  if (!run_names_merge(shell, output)) {
    screen.line(menu_line(Refusal::kReferenceEnded));
    screen.line("OUTPUT FILE DELETED.");
  }
  hit_return(shell);
}

}  // namespace datautil
