// The data sets and files that a command names, opened and created with the
// checks of the dialogues; where a dialogue would answer with a notice or a
// retry prompt the command fails, naming the name ("A:CNTY81: data file not
// found").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/dataset/output_files.h"
#include "datautil/files/control.h"
#include "datautil/shell/shell.h"

namespace datautil {

// Opens the data file of the data set `name` as `file` and loads its
// dictionary into `items`.
void open_input_words(Shell& shell, InputFile file, const std::string& name, ItemNameTable& items);

// The checks of an output data set name before it is created: no period, and
// neither of its files one of the files of `inputs`.
void check_output_words(Shell& shell, const std::string& output, std::initializer_list<std::string_view> inputs);

// Creates the first file of `output` under `name`; fails on a refused name
// or a disk that refuses it, naming that file.
void create_output_words(OutputFiles& output, const std::string& name);

// Opens `spec` for reading as `file`; a missing file is `what` + " not
// found".
void open_read_words(Shell& shell, InputFile file, const std::string& spec, std::string_view what);

// Runs `job`, which writes the files of `output`: a write there that the
// disk refuses (the request given up after the error trap) ends the command
// naming it.
[[noreturn]] void fail_writing(Shell& shell, std::string_view output);
template <class Job>
void writing(Shell& shell, std::string_view output, Job job) {
  try {
    job();
  } catch (const ReturnToMenu&) {
    fail_writing(shell, output);
  }
}

}  // namespace datautil
