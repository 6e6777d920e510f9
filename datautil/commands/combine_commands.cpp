/*
 * Runs the combine and the merge from words on the command line instead of a dialogue. Each
 * request has a declare function that binds the words to the parser and a run function that checks
 * them, opens the inputs, builds the job and then writes. Wherever a word is refused, fail()
 * throws, so the code after a check can rely on it. The output is created last, after the checks
 * on names, inputs and items have passed.
 */
#include "datautil/commands/combine_commands.h"

#include <CLI/CLI.hpp>

#include "datautil/combine/area_names_merge.h"
#include "datautil/combine/combine_job.h"
#include "datautil/combine/names_merge_files.h"
#include "datautil/commands/command_failed.h"
#include "datautil/commands/data_set_words.h"
#include "datautil/commands/name_checks.h"
#include "datautil/dataset/file_dialogues.h"

namespace datautil {

void declare_combine(CLI::App& command, CombineWords& words) {
  command.add_option("IN1", words.input1, "input data set 1 (A:CNTY80)")->required()->type_name("");
  command.add_option("IN2", words.input2, "input data set 2 (A:HOUS80)")->required()->type_name("");
  command.add_option("OUTPUT", words.output, "the output data set (B:BOTH)")->required()->type_name("");
  command.add_option("--items", words.items,
                     "the output items in order, each the input (1 or 2), \":\" and its item number, ranges "
                     "allowed (1:1,2:3,1:4-6)")
      ->type_name("LIST");
  declare_replace(command, words.replace);
}

namespace {

// The items of "F:N,..." for the two inputs.
OutputItemList output_items(std::string_view list, const CombineInput& input1, const CombineInput& input2) {
  OutputItemList items;
  const std::vector<std::string_view> parts = comma_parts(list);
  if (parts.empty()) fail("--items", "no items");
  for (std::string_view part : parts) {
    const std::string shown = "--items: " + std::string(part);
    // The length is tested first, so the two characters looked at exist. "1:" is refused here
    // because no item number follows the colon.
    if (part.size() < 3 || (part[0] != '1' && part[0] != '2') || part[1] != ':')
      fail(shown, "not an input (1 or 2), \":\" and an item number");
    const int source = part[0] - '1';
    const int count = (source == 0 ? input1 : input2).items.count;
    // Numbers are limited to the item count of the input that the part names, and are stored
    // counting from 0. For "1:4-6" the list is 4, 5, 6 and the entries are {0,3}, {0,4}, {0,5};
    // input 1 must then have at least six items.
    for (int number : number_list("--items", part.substr(2), 1, count, part.substr(0, 2))) {
      // Tested before storing, so an item too many fails instead of landing past the end of the
      // array. A range can reach the limit midway.
      if (items.count == kMaxItems) fail("--items", "more than 32 items");
      items.entries[static_cast<std::size_t>(items.count++)] = {source, number - 1};
    }
  }
  return items;
}

}  // namespace

void run_combine_command(Shell& shell, const CombineWords& words) {
  ErrorTrap::Routine routine(shell.trap, "VERTICAL COMBINE");
  check_drives(shell, {words.input1, words.input2, words.output});
  // Done before the inputs are opened, so an output name that is refused costs no reading.
  check_new_data_set(shell, words.output, words.replace);
  CombineInput input1{InputFile::data_set(), words.input1, {}, {}};
  CombineInput input2{InputFile::second_data_set(), words.input2, {}, {}};
  open_input_words(shell, input1.file, input1.base_name, input1.items);
  open_input_words(shell, input2.file, input2.base_name, input2.items);
  CombineJob job{DataSetName(input1.base_name), DataSetName(input2.base_name), DataSetName(words.output), {}};
  // Needs the base names that opening the inputs settled, to compare the output with them.
  check_output_words(shell, words.output, {input1.base_name, input2.base_name});
  // An absent option takes all items, while an empty list given with --items is an error in
  // output_items.
  if (words.items) {
    job.items = output_items(*words.items, input1, input2);
  } else if (!take_all_items(input1.items, input2.items, job.items)) {
    fail("--items", plain_words(Refusal::kTooManyInAll));
  }
  OutputFiles output(shell, OutputFiles::Kind::kNamesFirst);
  {
    // The inner routine name holds only for this block; after it, errors are again reported under
    // the combine's name.
    ErrorTrap::Routine create(shell.trap, "CREATE OUTPUT DATA FILE");
    create_output_words(output, words.output);
  }
  CombineEnd end;
  // `end` is set by reference inside the callback and is read only after writing() returns
  // normally.
  writing(shell, words.output, [&] { end = run_combine(shell, job, input1, input2, output); });
  // Each case either returns or calls fail(), which never returns, so no case runs into the next.
  switch (end.kind) {
    case CombineEnd::kDone:
      return;
    case CombineEnd::kNotCreated:
      fail(output.name().data_file(), plain_error(end.error));
    case CombineEnd::kMismatch:
      fail(job.input1.typed() + ", " + job.input2.typed(),
           "match failure on input files, ID1=" + end.id1 + " ID2=" + end.id2 + "; no output written");
    case CombineEnd::kIncomplete:
      fail((end.incomplete == 0 ? input1 : input2).base_name,
           "last record of data file is incomplete; no output written");
  }
}

void declare_merge(CLI::App& command, MergeWords& words) {
  command.add_option("DATAFILE", words.data_file, "the data set whose data file gets the names (A:CNTY80)")
      ->required()
      ->type_name("");
  command.add_option("OUTPUT", words.output, "the names output file, named as typed (B:NAMED)")
      ->required()
      ->type_name("");
  command.add_option("GEOREF", words.reference, "the geographic reference file, without .TXT (A:GEO80)")
      ->required()
      ->type_name("");
  declare_replace(command, words.replace);
}

namespace {

// The ".TXT" of `name`, open for reading as `file`.
std::string open_text_file(Shell& shell, InputFile file, const std::string& name, std::string_view what) {
  // The extension is refused before the name is made into a text file name, since ".TXT" is added
  // here.
  if (has_extension(name)) fail(name, "give the name without extension");
  const std::string spec = DataSetName::text_file(name);
  // A missing file is named by its role, as in "data file not found"; other errors get their plain
  // words.
  if (const Opened opened = file.open(shell.files, spec); !opened)
    fail(name, opened.error == kFileNotFound ? std::string(what) + " not found" : plain_error(opened.error));
  return spec;
}

}  // namespace

// The data file is opened first because the output name is checked against it, and the reference
// name is checked against the output before it is opened. Only then is the output created, so a
// wrong name is refused before anything is written.
void run_merge_command(Shell& shell, const MergeWords& words) {
  ErrorTrap::Routine routine(shell.trap, "AREA NAMES MERGE");
  check_drives(shell, {words.data_file, words.output, words.reference});
  check_new_file(shell, words.output, words.replace);
  NamesMergeJob job;
  job.data_file = open_text_file(shell, InputFile::names_data(), words.data_file, "data file");
  job.output = words.output;
  const std::string& reference = words.reference;
  // Turns the outcomes that mean a refusal into a failure; with any other outcome it returns and
  // the command goes on.
  const auto refuse = [](const std::string& name, OutputName check) {
    if (check == OutputName::kHasExtension) fail(name, "give the name without extension");
    if (check == OutputName::kNamesAnInput) fail(name, plain_words(Refusal::kOutputIsAnInput));
  };
  refuse(job.output, check_names_output(shell, job.output, job.data_file));
  refuse(reference, check_reference_name(shell, reference, job.output));
  job.reference = open_text_file(shell, InputFile::reference(), reference, "reference file");
  OutputFiles output(shell, OutputFiles::Kind::kSingleFile);
  create_output_words(output, job.output);
  bool merged = false;
  writing(shell, job.output, [&] { merged = run_names_merge(shell, output); });
  // A false result means that the reference file ended before the merge was complete, so the
  // failure names that file.
  if (!merged)
    fail(reference, plain_words(Refusal::kReferenceEnded));
}

}  // namespace datautil
