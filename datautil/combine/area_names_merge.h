// Choice 6 of the master menu: a presentation copy of a data file in which
// every record is preceded by the matching record of a geographic reference
// file (area names and further codes). The copy is a plain text file named
// exactly as typed, not a data set.
#pragma once

#include <string>

#include "datautil/dataset/output_files.h"
#include "datautil/shell/shell.h"

namespace datautil {

// The job as its dialogue gathers it: the data file, the names output file
// and the geographic reference file, as file specifications. Before the job
// the data file and the reference file are open as InputFile::names_data()
// and InputFile::reference(), and the output (a single file) is created.
struct NamesMergeJob {
  std::string data_file;
  std::string output;
  std::string reference;
};

// The job's files are open and created as NamesMergeJob says; writes one
// named record for each data record ("MATCH ", the count and the
// code on the screen when the shell shows progress), closes all files and
// shows "NAMES AND CODES ADDED TO ", the count and " RECORDS". False when the
// reference file ended with data records left: then the output is dropped
// (what held its name keeps it) and no count is shown.
bool run_names_merge(Shell& shell, OutputFiles& output);

// Runs the request to one of its ends: the dialogue, then the job; a cancel
// throws ReturnToMenu.
void area_names_merge(Shell& shell);

}  // namespace datautil
