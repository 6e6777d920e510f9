/*
 * Turns the texts of --codes, --spec and --items into the RangeTable and ItemSelection of a record
 * pass. apply_specification fills the ranges from one source: the codes, the spec file or, with
 * neither, a specification of every code. item_selection has number_list expand the item ranges.
 * Both kinds of list are split by comma_parts, whose parts are views into the option's text, so
 * that text must outlive them. What breaks a rule ends in fail(), which throws.
 */
#include "datautil/commands/selection.h"

#include <CLI/CLI.hpp>

#include "datautil/commands/command_failed.h"
#include "datautil/commands/data_set_words.h"
#include "datautil/shell/dialogues.h"
#include "datautil/subset/entry_rules.h"
#include "datautil/subset/pattern_scan.h"
#include "datautil/subset/spec_file.h"

namespace datautil {

void declare_selection(CLI::App& command, SelectionWords& words, bool items) {
  CLI::Option* codes = command.add_option(
      "--codes", words.codes,
      "area codes as the entry dialogue takes them, separated by commas: ranges (04001-04007) and single "
      "areas (04001) in ascending order, or one pattern such as 04??? (? for any character); without --codes "
      "or --spec, every record");
  codes->type_name("LIST");
  CLI::Option* spec = command.add_option("--spec", words.spec, "the specification in a spec file (A:WEST.SPC)");
  // The parser refuses --spec together with --codes, so apply_specification may test for codes
  // first without dropping a spec file unsaid.
  spec->type_name("FILE")->excludes(codes);
  if (items)
    command
        .add_option("--items", words.items,
                    "item numbers in the order wanted, ranges allowed (1,8,10-12); without it, every item")
        ->type_name("LIST");
}

namespace {

std::string_view without_blanks_around(std::string_view part) {
  const std::size_t first = part.find_first_not_of(' ');
  // A part of blanks alone becomes empty; past this line a last non-blank is sure to exist.
  if (first == std::string_view::npos) return part.substr(0, 0);
  return part.substr(first, part.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string_view> comma_parts(std::string_view text) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  for (;;) {
    const std::size_t comma = text.find(',');
    // Without a comma substr takes the whole rest. Empty parts are kept for the caller to refuse:
    // "1,,2" gives "1", "" and "2", and "1," gives "1" and "".
    parts.push_back(without_blanks_around(text.substr(0, comma)));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

namespace {

void entries_from_codes(Shell& shell, std::string_view codes, const DataSetState& data, RangeTable& ranges) {
  const std::vector<std::string_view> parts = comma_parts(codes);
  if (parts.empty()) fail("--codes", "no entries");
  ranges.count = 0;
  const std::string whole = "--codes=" + std::string(codes);
  const std::string_view alone = plain_words(Refusal::kPatternNotAlone);
  // The slot, counted from 1, that the next entry takes; it moves on only when one is accepted.
  // After "04001-04007,04010" it is 3, and the count becomes 2.
  int position = 1;
  std::string_view previous;
  for (std::string_view part : parts) {
    // The rules work on a copy, so that messages can show the part with its inner blanks as typed.
    std::string reply(part);
    remove_blanks(reply);
    const AreaCodeEntry entry = classify_entry(reply);
    const std::string shown = "--codes: " + std::string(part);
    switch (take_entry(ranges, position, entry)) {
      case EntryOutcome::kAccepted:
        ++position;
        break;
      case EntryOutcome::kPattern:
        if (parts.size() > 1) fail(whole, alone);
        if (!scan_pattern(shell, ranges, data, reply)) fail(shown, plain_words(Refusal::kPatternTableFull));
        return;
      // fail() throws, so this case does not run on into the next.
      case EntryOutcome::kPatternNotFirst:
        fail(whole, alone);
      // The list ends with its last part, so an entry that classifies as an end is refused like an
      // invalid one.
      case EntryOutcome::kEnd:
      case EntryOutcome::kInvalid:
        fail(shown, plain_words(Refusal::kEntryInvalid));
      case EntryOutcome::kTableFull:
        fail("--codes", plain_words(Refusal::kEntryTableFull));
      case EntryOutcome::kStartAboveEnd:
        fail(shown, "range start above range end");
      case EntryOutcome::kStartBelowPreviousEnd:
        // "Before" means in code order: "04010,04001" is answered with "04001 comes before 04010".
        fail(whole, "entries must ascend (" + std::string(part) + " comes before " + std::string(previous) + ")");
    }
    previous = part;
  }
  ranges.count = position - 1;
}

}  // namespace

void apply_specification(Shell& shell, const SelectionWords& words, const DataSetState& data, RangeTable& ranges) {
  if (words.codes) {
    entries_from_codes(shell, *words.codes, data, ranges);
  } else if (words.spec) {
    ErrorTrap::Routine routine(shell.trap, "LOAD SPECS");
    open_read_words(shell, InputFile::spec(), *words.spec, "spec file");
    if (!read_spec_file(shell, ranges)) fail(*words.spec, plain_words(Refusal::kInvalidSpecFile));
  } else {
    set_every_code_specification(ranges);
  }
}

std::vector<int> number_list(std::string_view option, std::string_view text, int low, int high,
                             std::string_view source) {
  std::vector<int> numbers;
  const std::vector<std::string_view> parts = comma_parts(text);
  if (parts.empty()) fail(option, "no item numbers");
  const std::string bounds = " (" + std::to_string(low) + "-" + std::to_string(high) + ")";
  for (std::string_view part : parts) {
    const std::size_t dash = part.find('-');
    const std::string_view first = without_blanks_around(part.substr(0, dash));
    // A single number is a range from itself to itself. The split is at the first dash, so "1-2-3"
    // leaves "2-3" as the end, which fails the digit check.
    const std::string_view last = dash == std::string_view::npos ? first : without_blanks_around(part.substr(dash + 1));
    const std::string shown = std::string(option) + ": " + std::string(source) + std::string(part);
    // Digits are checked first, so that a failure of number_in below can be reported as out of
    // range, even for a number of twenty digits.
    if (!digit_check(first) || !digit_check(last)) fail(shown, "not an item number or a range of them");
    const std::optional<int> from = number_in(first, low, high);
    const std::optional<int> to = number_in(last, low, high);
    if (!from || !to) fail(shown, "item number out of range" + bounds);
    if (*from > *to) fail(shown, "range start above range end");
    // Numbers are appended as they come, neither sorted nor freed of repeats: "3,1,3" gives 3, 1,
    // 3.
    for (int n = *from; n <= *to; ++n) numbers.push_back(n);
  }
  return numbers;
}

ItemSelection item_selection(const SelectionWords& words, int item_count) {
  ItemSelection selection;
  if (!words.items) return selection;
  const std::vector<int> numbers = number_list("--items", *words.items, 1, item_count);
  // Must come before the copy, since the list has room for kCapacity numbers only. Repeats count
  // too: "1-30,1-3" makes 33 and fails even if the data set has just 30 items.
  if (numbers.size() > static_cast<std::size_t>(ItemSelection::kCapacity)) fail("--items", "more than 32 items");
  for (int n : numbers) selection.list[static_cast<std::size_t>(selection.count++)] = n;
  selection.subset = true;
  return selection;
}

}  // namespace datautil
