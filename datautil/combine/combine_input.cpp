/*
 * Brings one input of the combine to the state the job needs, asking again from the start whenever
 * the name, the data file or the dictionary is refused.
 */
#include "datautil/combine/combine_input.h"

#include <string>
#include <utility>

#include "datautil/files/control.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"

namespace datautil {

void open_combine_input(Shell& shell, CombineInput& input, std::string_view prompt, bool empty_cancels) {
  ErrorTrap::Routine routine(shell.trap, "OPEN COMBINE INPUT");
  TextFiles& files = shell.files;
  for (;;) {
    std::string name = ask(shell, prompt);
    if (empty_cancels && name.empty()) throw ReturnToMenu{};
    if (has_extension(name)) {
      extension_prompt(shell);
      continue;
    }
    input.base_name = std::move(name);
    const OpenedDataSet opened = open_data_set_files(shell, input.base_name, input.file);
    if (!opened.data) {
      missing_data_file_dialogue(shell);
      continue;
    }
    if (load_opened_dictionary(shell, opened.dictionary, input.items)) return;
    // The data file is already open when the names fail to load, so it is closed before the next
    // round opens another through the same input.file.
    input.file.close(files);
  }
}

}  // namespace datautil
