// The refusals and notices that a request gives in both of its forms: the
// line that the menu's dialogue shows, and the plain words that a one-line
// command reports after the name they concern ("datautil: A:CNTY81: data
// file not found"). One table holds both, so the two forms cannot drift.
#pragma once

#include <string_view>

namespace datautil {

enum class Refusal {
  kNoDataFile,
  kNoDictionary,
  kTooManyItems,
  kTakesNoExtension,
  kOutputIsAnInput,
  kWriteProtected,
  kNoSpecFile,
  kInvalidSpecFile,
  kPatternNotAlone,
  kEntryInvalid,
  kEntryTableFull,
  kPatternTableFull,
  kTooManyListed,
  kTooManyInAll,
  kReferenceEnded,
  kIncompleteLastRecord,
  kNotInSequence,
};

struct RefusalWords {
  std::string_view menu_line;  // as the dialogue shows it
  std::string_view plain;      // as a command reports it
};

// The words of `refusal`.
const RefusalWords& refusal_words(Refusal refusal);

inline std::string_view menu_line(Refusal refusal) { return refusal_words(refusal).menu_line; }
inline std::string_view plain_words(Refusal refusal) { return refusal_words(refusal).plain; }

}  // namespace datautil
