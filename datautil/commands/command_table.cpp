/*
 * Holds the one table that ties each command's name to its help line, an example and the code that
 * reads and runs it. Name lookup and the suggestion for a mistyped word both read it through the
 * span returned here, so a new row is enough for them to know a new command.
 */
#include "datautil/commands/command.h"

#include "datautil/commands/combine_commands.h"
#include "datautil/commands/csv_commands.h"
#include "datautil/commands/listing_commands.h"
#include "datautil/commands/record_commands.h"

namespace datautil {

std::span<const CommandEntry> command_table() {
  // Static storage keeps the rows alive after the return: find_command hands out pointers into
  // them and CommandLine keeps one. Each make_command takes a words type with the declare and run
  // functions for that same type, so the three must be changed together. Row order matters where
  // two names are equally near a mistyped word.
  static constexpr CommandEntry kCommands[] = {
      {"files", "list the file names of the drives (choice 1)", "datautil files AB",
       make_command<FilesWords, declare_files, run_files>},
      {"dict", "list the dictionary of a data set, numbered (choice 2)", "datautil dict A:CNTY80",
       make_command<DictWords, declare_dict, run_dict>},
      {"list", "list the records of a data set, at most six items (choice 3)",
       "datautil list A:CNTY80 --codes=04001-04007 --items=1,3", make_command<ListWords, declare_list, run_list>},
      {"subset", "make a subset of a data set by area codes and items (choice 4)",
       "datautil subset A:CNTY80 B:WEST --spec=A:WEST.SPC --items=1,8,10-12",
       make_command<SubsetWords, declare_subset, run_subset>},
      {"combine", "combine two data sets record by record into one (choice 5)",
       "datautil combine A:CNTY80 A:HOUS80 B:BOTH --items=1:1,2:1-3",
       make_command<CombineWords, declare_combine, run_combine_command>},
      {"merge", "copy a data file with area names and codes added (choice 6)",
       "datautil merge A:CNTY80 B:NAMED A:GEO80", make_command<MergeWords, declare_merge, run_merge_command>},
      {"export", "write a data set as CSV, to a file or standard output",
       "datautil export A:CNTY80 cnty80.csv --flags", make_command<ExportWords, declare_export, run_export>},
      {"import", "make a data set from a CSV file", "datautil import cnty80.csv B:CNTY80",
       make_command<ImportWords, declare_import, run_import>},
  };
  return kCommands;
}

}  // namespace datautil
