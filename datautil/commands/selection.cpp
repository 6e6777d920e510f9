#include "datautil/commands/selection.h"

#include <CLI/CLI.hpp>

namespace datautil {

void declare_selection(CLI::App& command, SelectionWords& words, bool items) {
  CLI::Option* codes = command.add_option(
      "--codes", words.codes,
      "area codes as the entry dialogue takes them, separated by commas: ranges (04001-04007), single "
      "areas (04001), in ascending order; or one pattern such as 04??? (? for any character)");
  codes->type_name("LIST");
  CLI::Option* spec = command.add_option("--spec", words.spec, "the specification in a spec file (A:WEST.SPC)");
  spec->type_name("FILE")->excludes(codes);
  if (items)
    command.add_option("--items", words.items, "item numbers in the order wanted, ranges allowed (1,8,10-12)")
        ->type_name("LIST");
}

}  // namespace datautil
