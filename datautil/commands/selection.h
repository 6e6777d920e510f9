// The selection words of the commands that read records: --codes=LIST (the
// entries of the entry dialogue, separated by commas, or one pattern),
// --spec=FILE (a spec file) and --items=LIST (item numbers separated by
// commas, ranges such as 10-12 allowed). Shared by every command that takes
// a selection.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace datautil {

struct SelectionWords {
  std::optional<std::string> codes;
  std::optional<std::string> spec;
  std::optional<std::string> items;
};

// Declares --codes, --spec (not both) and, with `items`, --items on `command`.
void declare_selection(CLI::App& command, SelectionWords& words, bool items = true);

}  // namespace datautil
