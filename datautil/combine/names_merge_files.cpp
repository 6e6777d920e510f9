/*
 * Asks for the three files of the merge, repeating each question while the name is unusable. The
 * order of calls matters: the output is checked against the data file's specification and the
 * reference against the output, so each answer feeds the next question. The two check functions
 * only give a verdict on a name; the dialogues pick the notice for it.
 */
#include "datautil/combine/names_merge_files.h"

#include "datautil/dataset/data_set.h"
#include "datautil/dataset/data_set_name.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"
#include "datautil/files/error_codes.h"

namespace datautil {

std::string open_names_data_file(Shell& shell) {
  for (;;) {
    // Completes the sentence that the notice of area_names_merge leaves open at "SECOND PART OF
    // EACH"; inside the loop, it is shown again on every retry.
    shell.screen.line("OUTPUT RECORD.");
    shell.screen.line("");
    const std::string name = ask(shell, "ENTER NAME OF DATA FILE : ");
    if (has_extension(name)) {
      extension_notice(shell);
      continue;
    }
    std::string spec = DataSetName(name).data_file();
    if (InputFile::names_data().open(shell.files, spec)) return spec;
    missing_data_file_dialogue(shell);
  }
}

OutputName check_names_output(Shell& shell, std::string_view output, std::string_view data_file) {
  if (has_extension(output)) return OutputName::kHasExtension;
  // The period test alone is not enough: with the data file ABCDEFGH.TXT, the reply ABCDEFGHTXT
  // has no period but names the same file.
  return shell.files.same_file(output, data_file) ? OutputName::kNamesAnInput : OutputName::kUsable;
}

OutputName check_reference_name(Shell& shell, std::string_view reference, std::string_view output) {
  if (has_extension(reference)) return OutputName::kHasExtension;
  // The reply is compared in the form it would be opened under, so GEO is tested as GEO.TXT, while
  // the output stands as typed.
  return shell.files.same_file(DataSetName::text_file(reference), output) ? OutputName::kNamesAnInput
                                                                          : OutputName::kUsable;
}

bool create_names_output_file(Shell& shell, const std::string& data_file, OutputFiles& file) {
  for (;;) {
    std::string output = ask(shell, "ENTER NAME OF OUTPUT FILE : ");
    // Creating the data file itself would empty the input.
    if (const OutputName check = check_names_output(shell, output, data_file); check != OutputName::kUsable) {
      if (check == OutputName::kHasExtension) {
        extension_notice(shell);
      } else {
        output_must_differ_notice(shell);
      }
      continue;
    }
    const Opened created = file.create(std::move(output));
    if (created) return true;
    // Only this error leads back to the question, and without a notice; any other one ends the
    // dialogue, and area_names_merge then returns without merging.
    if (created.error == kBadFileNumber) continue;  // a refused name: ask again
    write_protect_notice(shell, created.error);
    return false;
  }
}

std::string open_reference_file(Shell& shell, const std::string& output) {
  for (;;) {
    const std::string name = ask(shell, "ENTER NAME OF GEOGRAPHIC REFERENCE FILE : ");
    // The output is open for writing and still empty: it cannot serve as
    // the reference.
    if (const OutputName check = check_reference_name(shell, name, output); check != OutputName::kUsable) {
      if (check == OutputName::kHasExtension) {
        extension_notice(shell);
      } else {
        output_must_differ_notice(shell);
      }
      continue;
    }
    std::string spec = DataSetName::text_file(name);
    if (InputFile::reference().open(shell.files, spec)) return spec;
    shell.screen.line("FILE NOT FOUND ON DRIVE INDICATED.");
    hit_return(shell);
  }
}

}  // namespace datautil
