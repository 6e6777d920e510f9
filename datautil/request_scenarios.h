// The requests that write, as the every-operation fault sweeps run them
// through the master menu: the input files they start from, and for each
// its replies, the success lines it shows and the outputs it writes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "datautil/console/fake_console.h"
#include "datautil/files/control.h"
#include "datautil/files/host_disk.h"
#include "datautil/request_table.h"
#include "datautil/shell/wired_shell.h"
#include "testsupport/as_written.h"

namespace datautil {

// The files every run starts with; none of them may change. The data sets
// hold enough records that the readers and the outputs move more than one
// 64 KiB block.
inline std::map<std::string, std::string> make_inputs() {
  std::string city80, city81, reference;
  for (int code = 10000; code < 13000; ++code) {
    const std::string id = std::to_string(code);
    city80 += id + ", 1 , " + std::to_string(code % 97) + " , 0 , 1.5 \n";
    city81 += id + ", 1 , " + std::to_string(code % 89) + " \n";
    reference += id + " AREA " + id + "\n";
  }
  return {
      {"B:CITY80.TXT", testsupport::as_written(city80)},
      {"B:CITY80.DCT", testsupport::as_written("POP\nAREA\n")},
      {"B:CITY81.TXT", testsupport::as_written(city81)},
      {"B:CITY81.DCT", testsupport::as_written("HOUSES\n")},
      {"B:OTHER.TXT", testsupport::as_written("10000, 1 , 6 \n10009, 1 , 8 \n")},
      {"B:OTHER.DCT", testsupport::as_written("HOUSES\n")},
      {"B:SPEC.TXT", testsupport::as_written("\"10000\",\"10003\"\n\"11000\",\"12999\"\n")},
      {"A:REF.TXT", testsupport::as_written(reference)},
  };
}
inline const std::map<std::string, std::string> kInputs = make_inputs();

// A success line and the output it reports complete: flushed when the line
// shows, and in place too unless it waits for the other file of its data set.
struct Report {
  std::string line;
  std::string file;
  bool placed = true;
};

struct Scenario {
  const char* what;
  std::vector<std::string> replies;
  std::vector<Report> reports;
  // The data sets the scenario writes (base names), and its other outputs.
  std::vector<std::string> data_sets;
  std::vector<std::string> outputs;
};

inline const Scenario kScenarios[] = {
    {"subset with a loaded spec file",
     {"4", "B:CITY80", "B:OUT", "YES", "3", "B:SPEC.TXT", "", "1", "YES", "2", "1", "END", "", "7"},
     {{"RECORDS PLACED IN OUTPUT FILE", "B:OUT.TXT", false}},
     {"B:OUT"},
     {}},
    {"spec save",
     {"4", "B:CITY80", "B:OUT", "YES", "5", "10000-12999", "END", "", "4", "B:SAVED.TXT", "1", "N", "", "7"},
     {{"RANGE SPECS OUTPUT", "B:SAVED.TXT"}, {"RECORDS PLACED IN OUTPUT FILE", "B:OUT.TXT", false}},
     {"B:OUT"},
     {"B:SAVED.TXT"}},
    {"combine",
     {"5", "B:CITY80", "B:CITY81", "B:BOTH", "1", "", "7"},
     {{"RECORDS OUTPUT", "B:BOTH.TXT"}, {"RECORDS OUTPUT", "B:BOTH.DCT"}},
     {"B:BOTH"},
     {}},
    {"combine of inputs that do not match", {"5", "B:CITY80", "B:OTHER", "B:BOTH", "1", "", "7"}, {}, {"B:BOTH"}, {}},
    {"names merge", {"6", "B:CITY80", "B:NAMES", "", "A:REF", "", "7"}, {{"NAMES AND CODES ADDED TO ", "B:NAMES"}}, {},
     {"B:NAMES"}},
};

// Runs the scenario's replies through the master menu on `disk` as main
// does: the status the program would end with.
inline int run_scenario(FakeConsole& console, Disk& disk) {
  int status = 0;
  WiredShell wired(console, disk);
  Shell& shell = wired.shell;
  RequestState state;
  const RequestTable requests = request_table(shell, state);
  try {
    run_master_menu(shell, requests);
  } catch (const BreakKey&) {
    status = 1;
  } catch (const EndProgram& end) {
    status = end.status;
  }
  shell.files.close_all_quietly();
  return status;
}

}  // namespace datautil
