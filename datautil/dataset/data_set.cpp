/*
 * Opens, reads and writes data sets, each a base name that stands for a data file and a dictionary
 * of item names. The opening and creating dialogues ask again until a name works, though creating
 * gives up when the file cannot be made. The dictionary is loaded first, because its item count
 * says how many number fields read_record() takes for each record. The lower functions report by
 * return value, and their callers choose the notice or dialogue to show.
 */
#include "datautil/dataset/data_set.h"

#include <array>
#include <cassert>
#include <string>

#include "datautil/dataset/data_set_name.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/dataset/output_files.h"
#include "datautil/shell/dialogues.h"
#include "datautil/files/error_codes.h"
#include "datautil/numbers/number_form.h"

namespace datautil {
namespace {

// Always false, so that a reader can show the notice and return in one statement.
bool incomplete_record(Shell& shell) {
  notice(shell, Refusal::kIncompleteLastRecord);
  return false;
}

}  // namespace

void open_input_data_set(Shell& shell, DataSetState& state) {
  ErrorTrap::Routine routine(shell.trap, "OPEN INPUT DATA SET");
  std::string name;
  for (;;) {
    // Each new attempt starts by closing the data file, since the one before may have opened it
    // and then failed on the dictionary.
    InputFile::data_set().close(shell.files);
    name = ask(shell, "ENTER INPUT FILE NAME : ");
    // The period test follows the open attempt, so its error line shows
    // first; such a name has no dictionary to try.
    const OpenedDataSet opened = open_data_set_files(shell, name, InputFile::data_set(), !has_extension(name));
    if (has_extension(name)) {
      extension_prompt(shell);
      continue;
    }
    if (!opened.data) {
      missing_data_file_dialogue(shell);
      continue;
    }
    // On failure the dialogue has already been shown, so the loop just asks for another name.
    if (load_opened_dictionary(shell, opened.dictionary, state.items)) break;
  }
  // The name is stored only once both files are accepted, but state.items may already have been
  // overwritten by a dictionary that was refused.
  state.base_name = name;
  shell.screen.integer(state.items.count);
  shell.screen.text(" ITEMS IN THIS FILE.");
  shell.screen.end_line();
  shell.screen.line("");
}

OpenedDataSet open_data_set_files(Shell& shell, std::string_view base_name, InputFile data_file,
                                  bool with_dictionary) {
  const DataSetName name{std::string(base_name)};
  OpenedDataSet opened;
  // The lock lives until the function returns, so both files are opened under it. The dictionary
  // is tried only after the data file has opened, and otherwise stays unopened in the result.
  const std::unique_ptr<FolderLock> lock = shell.files.lock_for_reading(name.data_file());
  opened.data = data_file.open(shell.files, name.data_file());
  if (opened.data && with_dictionary) opened.dictionary = shell.files.open_read(kDictionaryFile, name.dictionary());
  return opened;
}

DictionaryLoad load_dictionary_file(Shell& shell, const Opened& dictionary, ItemNameTable& table) {
  if (!dictionary) return DictionaryLoad::kMissing;
  bool fits = load_dictionary(shell, kDictionaryFile, table);
  // The dictionary is closed whether or not its items fit; when it never opened, the function has
  // already returned.
  shell.files.close(kDictionaryFile);
  return fits ? DictionaryLoad::kLoaded : DictionaryLoad::kTooManyItems;
}

bool load_opened_dictionary(Shell& shell, const Opened& dictionary, ItemNameTable& table) {
  switch (load_dictionary_file(shell, dictionary, table)) {
    case DictionaryLoad::kLoaded:
      return true;
    case DictionaryLoad::kMissing:
      missing_dictionary_dialogue(shell);
      return false;
    case DictionaryLoad::kTooManyItems:
      retry_or_cancel(shell, menu_line(Refusal::kTooManyItems));
      return false;
  }
  // Reached only by a value outside the three cases, which counts as a failure.
  return false;
}

bool load_dictionary(Shell& shell, int file, ItemNameTable& table) {
  ErrorTrap::Routine routine(shell.trap, "LOAD DICTIONARY");
  table.count = 0;
  while (!shell.files.at_end(file)) {
    // Tested before the read, so exactly kMaxItems names still load and one line more is refused,
    // with the table left full. An empty file loads as 0 items.
    if (table.count == kMaxItems) return false;
    shell.files.read_line(file, table.names[static_cast<std::size_t>(table.count)]);
    ++table.count;
  }
  return true;
}

void write_dictionary_line(Shell& shell, int file, std::string_view name) {
  ErrorTrap::Routine routine(shell.trap, "WRITE DICTIONARY");
  shell.files.write(file, name);
  shell.files.end_line(file);
}

bool at_end_of_records(Shell& shell, InputFile file) { return file.at_end_of_data(shell.files); }

bool at_end_of_records(Shell& shell, InputFile file, Record& record) {
  // Data already held means another record follows, and the answer comes without touching the
  // record. Otherwise keep() is called before the file is asked about its end.
  if (shell.files.data_held(file.number())) return false;
  record.keep();
  return at_end_of_records(shell, file);
}

bool read_record(Shell& shell, InputFile input, int item_count, Record& record) {
  const int file = input.number();
  ErrorTrap::Routine routine(shell.trap, "READ RECORD");
  // Fields alternate as the record does, flag then value: a single, then a double. For 3 items the
  // first six entries are used. The table is built at compile time for the largest record.
  static constexpr auto kPrecisions = [] {
    std::array<Precision, 2 * kMaxItems> fields{};
    for (std::size_t j = 0; j < fields.size(); ++j) fields[j] = j % 2 == 0 ? Precision::kSingle : Precision::kDouble;
    return fields;
  }();
  shell.files.read_text_field(file, record.code);
  // Each number field must have data before it; a file that ends inside
  // the record leaves that record out.
  const auto fields = 2 * static_cast<std::size_t>(item_count);
  // first(fields) needs this bound, and a build without asserts does not check it, so item_count
  // must stay within kMaxItems.
  assert(fields <= kPrecisions.size() && "more items than a record holds");
  // Fewer fields than asked for means the file ended inside the record. The code has been read
  // into the record by then, so after false its contents are not to be used.
  if (shell.files.read_number_forms(file, std::span(kPrecisions).first(fields), record.own, record.starts,
                                     record.wanted, record.text) != fields)
    return incomplete_record(shell);
  return true;
}

void write_record(Shell& shell, int file, std::string_view code, std::span<const std::string_view> pieces) {
  ErrorTrap::Routine routine(shell.trap, "WRITE RECORD");
  shell.files.write_line(file, code, pieces);
}

// A file of the output data set is a file of an input by name, or on the
// host through a link, where the output's ".DCT" may even be an input's
// ".TXT".
OutputName check_output_name(Shell& shell, std::string_view output_base,
                             std::initializer_list<std::string_view> input_bases) {
  // Tested first, so a name with an extension is never compared with the inputs.
  if (has_extension(output_base)) return OutputName::kHasExtension;
  const DataSetName output{std::string(output_base)};
  for (const std::string& output_file : {output.data_file(), output.dictionary()})
    for (std::string_view input_base : input_bases) {
      const DataSetName input{std::string(input_base)};
      // Both output files are compared with both files of each input: 4 comparisons for one input,
      // 8 for two. The first match settles it.
      for (const std::string& input_file : {input.data_file(), input.dictionary()})
        if (shell.files.same_file(output_file, input_file)) return OutputName::kNamesAnInput;
    }
  return OutputName::kUsable;
}

void output_must_differ_notice(Shell& shell) { shell.screen.line(menu_line(Refusal::kOutputIsAnInput)); }

bool create_output_data_set(Shell& shell, OutputFiles& output, std::initializer_list<std::string_view> input_bases) {
  ErrorTrap::Routine routine(shell.trap, "CREATE OUTPUT DATA FILE");
  for (;;) {
    std::string output_base = ask(shell, "ENTER OUTPUT FILE NAME : ");
    // Checked before the create, which would empty the input.
    const OutputName check = check_output_name(shell, output_base, input_bases);
    if (check == OutputName::kHasExtension) {
      extension_prompt(shell);
      continue;
    }
    if (check == OutputName::kNamesAnInput) {
      output_must_differ_notice(shell);
      continue;
    }
    // The name can be moved away because every further turn of the loop asks for a new one.
    const Opened created = output.create(std::move(output_base));
    if (created) return true;
    if (created.error == kBadFileNumber) continue;  // a refused name: ask again
    // Any other error ends the dialogue, and false tells the caller that there is no output to
    // write to.
    write_protect_notice(shell, created.error);
    return false;
  }
}

}  // namespace datautil
