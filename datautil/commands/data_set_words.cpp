/*
 * Opens, checks and creates the files a command names, turning each refusal into a failure that
 * carries the name. The functions return only on success, so callers go on without testing
 * anything. Most of the work is done by the routines the dialogues use; what is added is the
 * choice of words for each outcome.
 */
#include "datautil/commands/data_set_words.h"

#include "datautil/commands/command_failed.h"
#include "datautil/dataset/file_dialogues.h"

namespace datautil {

void open_input_words(Shell& shell, InputFile file, const std::string& name, ItemNameTable& items) {
  ErrorTrap::Routine routine(shell.trap, "OPEN INPUT DATA SET");
  if (has_extension(name)) fail(name, plain_words(Refusal::kTakesNoExtension));
  const OpenedDataSet opened = open_data_set_files(shell, name, file);
  // The data file is judged before the dictionary, so when both are missing the message is about
  // the data file.
  if (!opened.data)
    fail(name, opened.data.error == kFileNotFound ? std::string(plain_words(Refusal::kNoDataFile))
                                                : plain_error(opened.data.error));
  switch (load_dictionary_file(shell, opened.dictionary, items)) {
    case DictionaryLoad::kLoaded:
      return;
    case DictionaryLoad::kMissing:
      // The cases have no break: they rely on fail() never returning, or this one would run on
      // into the next.
      fail(name, plain_words(Refusal::kNoDictionary));
    case DictionaryLoad::kTooManyItems:
      fail(name, plain_words(Refusal::kTooManyItems));
  }
}

void check_output_words(Shell& shell, const std::string& output, std::initializer_list<std::string_view> inputs) {
  switch (check_output_name(shell, output, inputs)) {
    case OutputName::kUsable:
      return;
    case OutputName::kHasExtension:
      fail(output, plain_words(Refusal::kTakesNoExtension));
    case OutputName::kNamesAnInput:
      fail(output, plain_words(Refusal::kOutputIsAnInput));
  }
}

void create_output_words(OutputFiles& output, const std::string& name) {
  if (const Opened created = output.create(name); !created) fail(output.first_file(), plain_error(created.error));
}

void open_read_words(Shell& shell, InputFile file, const std::string& spec, std::string_view what) {
  if (const Opened opened = file.open(shell.files, spec); !opened)
    fail(spec, opened.error == kFileNotFound ? std::string(what) + " not found" : plain_error(opened.error));
}

// Called from writing() once ReturnToMenu is caught; by then the reason is found only in the
// trap's last error.
void fail_writing(Shell& shell, std::string_view output) { fail(output, plain_error(shell.trap.last_error)); }

}  // namespace datautil
