/*
 * Runs the vertical combine as a dialogue: it shows the conditions, asks for both inputs, creates
 * the output, lets the user choose items and hands the finished job to the combine. Each step uses
 * what the one before it filled in, so their order matters.
 */
#include "datautil/combine/vertical_combine.h"

#include <string>

#include "datautil/combine/combine_input.h"
#include "datautil/combine/output_items.h"
#include "datautil/combine/combine_job.h"
#include "datautil/dataset/file_dialogues.h"

namespace datautil {

void vertical_combine(Shell& shell) {
  ErrorTrap::Routine routine(shell.trap, "VERTICAL COMBINE");
  Screen& screen = shell.screen;
  screen.line("THIS FUNCTION ASSUMES THAT THE TWO INPUT FILES HAVE THE SAME RECORD COUNT");
  screen.line("AND ARE IN THE SAME SEQUENCE.");
  screen.line("ANY MATCH FAILURE WILL RESULT IN TERMINATION OF THE REQUEST AND DELETION OF");
  screen.line("THE OUTPUT FILE. THE TWO MISMATCHED IDS WILL BE PRINTED.");
  screen.line("");

  CombineInput input1{InputFile::data_set(), {}, {}, {}};
  CombineInput input2{InputFile::second_data_set(), {}, {}, {}};
  open_combine_input(shell, input1, "ENTER INPUT 1 FILE NAME (OR JUST RETURN TO CANCEL REQUEST) : ", true);
  open_combine_input(shell, input2, "ENTER INPUT 2 FILE NAME : ", false);

  // The dictionary comes first; the output must be neither input.
  OutputFiles output(shell, OutputFiles::Kind::kNamesFirst);
  // The base names are known only once both inputs are open. A false result ends the request
  // before any items are asked for.
  if (!create_output_data_set(shell, output, {input1.base_name, input2.base_name})) return;
  CombineJob job{DataSetName(input1.base_name), DataSetName(input2.base_name), output.name(), {}};
  select_output_items(shell, input1.items, input2.items, job.items);
  // The combine runs first, as an argument; its end is then shown.
  show_combine_end(shell, job, run_combine(shell, job, input1, input2, output));
}

}  // namespace datautil
