#include "datautil/combine/combine_input.h"

#include "datautil/shell/control.h"
#include "datautil/shell/dialogues.h"

namespace datautil {

void open_combine_input(Shell& shell, CombineInput& input, std::string_view prompt, bool empty_cancels) {
  ErrorTrap::Routine routine(shell.trap, "OPEN COMBINE INPUT");
  TextFiles& files = shell.files;
  for (;;) {
    ask(shell, prompt);
    if (empty_cancels && shell.reply.empty()) throw ReturnToMenu{};
    if (has_extension(shell.reply)) {
      extension_prompt(shell);
      continue;
    }
    input.base_name = shell.reply;
    shell.error_flag() = 0;
    if (!files.open_read(input.file, input.base_name + ".TXT")) {
      missing_data_file_dialogue(shell);
      continue;
    }
    shell.error_flag() = 0;
    if (!files.open_read(kDictionaryFile, input.base_name + ".DCT")) {
      missing_dictionary_dialogue(shell);
      files.close(input.file);
      continue;
    }
    bool fits = load_dictionary(shell, kDictionaryFile, input.items);
    files.close(kDictionaryFile);
    if (fits) return;
    retry_or_cancel(shell, "MORE THAN 32 ITEMS IN DICTIONARY.");
    files.close(input.file);
  }
}

}  // namespace datautil
