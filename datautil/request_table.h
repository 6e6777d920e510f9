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

// The requests in menu order, choice 1 first.
inline RequestTable request_table(Shell& shell, RequestState& state) {
  return {
      [&] { list_file_names(shell); },
      [&] { list_dictionary(shell, state.data_set); },
      [&] { list_data(shell, state.data_set, state.subset); },
      [&] { produce_subset(shell, state.data_set, state.subset); },
      [&] { vertical_combine(shell); },
      [&] { area_names_merge(shell); },
  };
}

}  // namespace datautil
