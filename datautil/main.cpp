// datautil: the interactive utility for data sets. Takes no arguments but
// --help and --version.
#include <new>

#include "datautil/shell/console.h"
#include "datautil/shell/control.h"
#include "datautil/shell/error_codes.h"
#include "datautil/shell/error_trap.h"
#include "datautil/shell/host_disk.h"
#include "datautil/shell/master_menu.h"
#include "datautil/shell/program_arguments.h"
#include "datautil/shell/screen.h"
#include "datautil/shell/shell.h"
#include "datautil/shell/text_files.h"
#include "datautil/combine/area_names_merge.h"
#include "datautil/combine/vertical_combine.h"
#include "datautil/dataset/data_set.h"
#include "datautil/dataset/listings.h"
#include "datautil/subset/subset_requests.h"
#include "datautil/subset/subset_state.h"

int main(int argc, char** argv) {
  using namespace datautil;
  if (argc > 1) return answer_arguments({argv + 1, argv + argc});
  std::unique_ptr<Console> console = make_console();
  Screen screen(*console);
  ErrorTrap trap(screen);
  std::unique_ptr<Disk> disk = make_host_disk();
  TextFiles files(*disk, trap);
  Shell shell{screen, trap, files, {}, {}};

  // Program state of the requests, kept for the whole run.
  DataSetState data_set;
  SubsetState subset;

  RequestTable requests{};
  // Choices 1 to 6, in menu order.
  requests[0] = [&] { list_file_names(shell); };
  requests[1] = [&] { list_dictionary(shell, data_set); };
  requests[2] = [&] { list_data(shell, data_set, subset); };
  requests[3] = [&] { produce_subset(shell, data_set, subset); };
  requests[4] = [&] { vertical_combine(shell); };
  requests[5] = [&] { area_names_merge(shell); };

  int status = 0;
  try {
    try {
      run_master_menu(shell, requests);
    } catch (const std::bad_alloc&) {
      trap.raise(kOutOfMemory);
    }
  } catch (const BreakKey&) {
    screen.end_line();
    screen.line("*Break*");
    status = 1;
  } catch (const EndProgram& end) {
    status = end.status;
  }
  files.close_all_quietly();
  console->flush();
  console->restore();
  return status;
}
