// The six requests of the master menu, bound to the shell and to the
// program state they keep for the whole run.
#pragma once

#include <array>

#include "datautil/combine/area_names_merge.h"
#include "datautil/combine/vertical_combine.h"
#include "datautil/dataset/data_set.h"
#include "datautil/dataset/listings.h"
#include "datautil/shell/master_menu.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/subset_requests.h"
#include "datautil/subset/subset_state.h"

namespace datautil {

// Program state of the requests, kept for the whole run.
struct RequestState {
  DataSetState data_set;
  SubsetState subset;
};

using RequestTable = std::array<Request, 6>;

// The requests in menu order, choice 1 first, each with its menu label.
inline RequestTable request_table(Shell& shell, RequestState& state) {
  return {{
      {"LIST FILE NAMES", [&] { list_file_names(shell); }},
      {"LIST DATA DICTIONARY FOR A DATA FILE", [&] { list_dictionary(shell, state.data_set); }},
      {"LIST DATA FROM A DATA FILE", [&] { list_data(shell, state.data_set, state.subset); }},
      {"PRODUCE A SUBSET OF A DATA FILE (VERTICAL AND/OR HORIZONTAL)",
       [&] { produce_subset(shell, state.data_set, state.subset); }},
      {"COMBINE TWO INPUT FILES INTO ONE OUTPUT FILE (VERTICAL)", [&] { vertical_combine(shell); }},
      {"PRODUCE COPY OF FILE WITH AREA NAMES AND CODES ADDED.", [&] { area_names_merge(shell); }},
  }};
}

}  // namespace datautil
