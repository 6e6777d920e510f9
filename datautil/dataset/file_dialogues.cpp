/*
 * Shows the fixed menu line for a file problem of a data set, then either offers retry or cancel,
 * where a return means retry and a cancel throws, or just waits for RETURN.
 */
#include "datautil/dataset/file_dialogues.h"

#include "datautil/shell/dialogues.h"

namespace datautil {

void missing_data_file_dialogue(Shell& shell) {
  retry_or_cancel(shell, menu_line(Refusal::kNoDataFile));
}

void missing_dictionary_dialogue(Shell& shell) {
  retry_or_cancel(shell, menu_line(Refusal::kNoDictionary));
}

// A period at either end counts too, as in "A." or ".A".
bool has_extension(std::string_view name) { return name.find('.') != std::string_view::npos; }

void extension_notice(Shell& shell) {
  shell.screen.line(menu_line(Refusal::kTakesNoExtension));
  hit_return(shell);
}

void extension_prompt(Shell& shell) { hit_return(shell, "DO NOT USE EXTENSION. HIT RETURN TO CONTINUE."); }

void write_protect_notice(Shell& shell, ErrorCode failure) {
  if (failure != kDiskWriteProtect) return;
  shell.screen.line(menu_line(Refusal::kWriteProtected));
  hit_return(shell);
}

}  // namespace datautil
