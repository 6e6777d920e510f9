// The six requests of the master menu, bound to the shell and to the
// program state they keep for the whole run.
#pragma once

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

// Choices 1 to 6, in menu order.
inline RequestTable request_table(Shell& shell, RequestState& state) {
  RequestTable requests{};
  requests[0] = [&] { list_file_names(shell); };
  requests[1] = [&] { list_dictionary(shell, state.data_set); };
  requests[2] = [&] { list_data(shell, state.data_set, state.subset); };
  requests[3] = [&] { produce_subset(shell, state.data_set, state.subset); };
  requests[4] = [&] { vertical_combine(shell); };
  requests[5] = [&] { area_names_merge(shell); };
  return requests;
}

}  // namespace datautil
