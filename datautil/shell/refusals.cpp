/*
 * Holds the wording of refusals and warnings in one constant table and hands it out by enumerator.
 * Each row pairs a Refusal with two texts for the same event, one in capitals and one mostly in
 * lower case. The compiler checks the row order, so the lookup needs neither a search nor a
 * failure path.
 */
#include "datautil/shell/refusals.h"

#include <iterator>


namespace datautil {

namespace {

struct Entry {
  // Read only by the order check at compile time; the lookup goes by position and returns just the
  // words.
  Refusal refusal;
  RefusalWords words;
};

// The limits 32, 278 and 6 are typed into the texts, so a changed limit needs both wordings of its
// rows edited by hand.
constexpr Entry kRefusals[] = {
    {Refusal::kNoDataFile, {"DATA FILE NOT AVAILABLE ON DRIVE INDICATED.", "data file not found"}},
    {Refusal::kNoDictionary, {"DICTIONARY FILE NOT FOUND ON DRIVE INDICATED", "dictionary not found"}},
    {Refusal::kTooManyItems, {"MORE THAN 32 ITEMS IN DICTIONARY.", "more than 32 items in dictionary"}},
    {Refusal::kTakesNoExtension, {"DO NOT USE EXTENSION.", "a data set name takes no extension"}},
    {Refusal::kOutputIsAnInput, {"OUTPUT FILE MUST DIFFER FROM INPUT FILES.", "output must differ from input files"}},
    {Refusal::kWriteProtected, {"DISK TO RECEIVE OUTPUT FILE IS WRITE PROTECTED.", "disk is write-protected"}},
    {Refusal::kNoSpecFile, {"SPEC FILE NOT FOUND ON DRIVE SPECIFIED.", "spec file not found"}},
    {Refusal::kInvalidSpecFile, {"SPEC FILE NOT VALID. NO SPECS INPUT.", "spec file not valid"}},
    {Refusal::kPatternNotAlone,
     {"FORM 3 NOT ALLOWED IN COMBINATION WITH OTHER FORMS. LAST ENTRY IGNORED.",
      "a pattern must stand alone (give one pattern, or ranges and single codes)"}},
    {Refusal::kEntryInvalid, {"INVALID INPUT. REENTER.", "not a range, an area code or a pattern"}},
    {Refusal::kEntryTableFull, {"SPECIFICATION TABLE FULL. LAST ENTRY IGNORED.", "more than 278 entries"}},
    {Refusal::kPatternTableFull,
     {"SPECIFICATION TABLE FULL. ONLY FIRST 278 AREA CODES SELECTED.", "more than 278 area codes match the pattern"}},
    {Refusal::kTooManyListed,
     {"MORE THAN 6 ITEMS REQUESTED. ONLY FIRST SIX WILL BE LISTED.", "at most 6 items can be listed"}},
    {Refusal::kTooManyInAll, {"MORE THAN 32 ITEMS IN ALL. USE OPTION 2.", "more than 32 items in all; choose them"}},
    {Refusal::kReferenceEnded,
     {"ERROR. EOF ON GEOREF FILE WITH RECORDS REMAINING ON DATA FILE.",
      "reference file ended with records remaining on data file; no output written"}},
    {Refusal::kIncompleteLastRecord,
     {"LAST RECORD OF DATA FILE IS INCOMPLETE. IT IS IGNORED.", "last record of data file is incomplete; it was ignored"}},
    {Refusal::kNotInSequence,
     {"WARNING: DATA FILE NOT IN ASCENDING SEQUENCE. RECORDS MAY HAVE BEEN MISSED.",
      "data file not in ascending sequence; records may have been missed"}},
};

// The table in the order of the enumeration, so that a lookup is an index.
constexpr bool in_order() {
  // Row k must hold the enumerator of value k: with the first two rows swapped, k = 0 meets value
  // 1 and the build stops.
  for (std::size_t k = 0; k < std::size(kRefusals); ++k)
    if (static_cast<std::size_t>(kRefusals[k].refusal) != k) return false;
  return true;
}
// The size test catches rows missing at the end, which the loop cannot see: 17 rows need a last
// value of 16. An enumerator added after kNotInSequence must get its row and replace that name
// here.
static_assert(in_order() && std::size(kRefusals) == static_cast<std::size_t>(Refusal::kNotInSequence) + 1);

}  // namespace

// The index is not checked at run time, so `refusal` must be a declared enumerator. The reference
// points into the static table and stays valid for the whole run.
const RefusalWords& refusal_words(Refusal refusal) { return kRefusals[static_cast<std::size_t>(refusal)].words; }

}  // namespace datautil
