// The selection words of the commands that read records: --codes=LIST (the
// entries of the entry dialogue, separated by commas, or one pattern),
// --spec=FILE (a spec file) and --items=LIST (item numbers separated by
// commas, ranges such as 10-12 allowed). Shared by every command that takes
// a selection; each is checked by the rules of its dialogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/subset_state.h"

namespace CLI {
class App;
}

namespace datautil {

struct SelectionWords {
  std::optional<std::string> codes;
  std::optional<std::string> spec;
  std::optional<std::string> items;
};

// The spec file that `words` name, or "" for none.
inline std::string_view spec_name(const SelectionWords& words) {
  return words.spec ? std::string_view(*words.spec) : std::string_view();
}

// Declares --codes, --spec (not both) and, with `items`, --items on `command`.
void declare_selection(CLI::App& command, SelectionWords& words, bool items = true);

// Makes the specification of `words` in `ranges`: --codes by the entry
// dialogue's rules (a pattern is scanned in the input data file, open as
// InputFile::data_set() at its first record, and it is so again afterwards),
// --spec from the spec file; neither, a specification that takes every
// record (not the menu's default of a "no", which stops at 56045).
// Fails (CommandFailed) where the dialogue would refuse.
void apply_specification(Shell& shell, const SelectionWords& words, const DataSetState& data, RangeTable& ranges);

// The item selection of --items for a data set of `item_count` items: the
// numbers in order, at most 32; without --items, all items.
ItemSelection item_selection(const SelectionWords& words, int item_count);

// The numbers of the list `text` ("1,8,10-12"), in order, each from `low`
// to `high`; a failure names `option` and the part, after `source` (the
// "2:" of a combine's item).
std::vector<int> number_list(std::string_view option, std::string_view text, int low, int high,
                             std::string_view source = "");

// `text` split at its commas; an empty text has no parts.
std::vector<std::string_view> comma_parts(std::string_view text);

}  // namespace datautil
