// The rows that most CSVs hold, taken a whole line at once: a code of
// letters and digits and a plain number (an optional sign, digits, an
// optional point, or a decimal comma) in every item column, no quote,
// nothing in a column that must stay empty. The line is looked at as bit
// masks (its separators, its digits, its quotes and CRs) sixteen bytes at a
// time; a number field of digits alone is written as its standard form by
// one copy, any other plain number by plain_number_form(). Blanks around a
// number, and empty or NA cells where the layout says what they get, take
// a slower lane of the same reader. A code of fewer digits than the code
// width gets its leading zeros. The record's pairs are written at once in
// item order, each flag before its value.
//
// A line that is not such a row is left to the general reader (libcsv and
// ImportRows' checks), which takes it or says what is wrong: read_plain_row
// never refuses a line, so every refusal and every rule stays the general
// reader's, and it gives what that reader gives for every line it takes.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "datautil/csv/form_text.h"
#include "datautil/dataset/data_set.h"

namespace datautil {

// The widest line and the most columns taken at once.
constexpr std::size_t kPlainLineMax = 1024;
constexpr int kPlainColumnsMax = 128;

// Where the parts of a record stand in a row, columns counted from 0.
struct PlainLayout {
  char separator = ',';
  int columns = 0;     // the fields a row holds
  int code_column = 0;
  int code_width = 0;  // a code of fewer digits gets leading zeros up to it
  bool decimal_comma = false;  // "6,8" is 6.8, and a number with a point is the general reader's
  // What an empty cell, or a value of NA and its kin, gets; without it
  // such a line is the general reader's.
  std::optional<MissingFill> missing;
  int items = 0;
  std::array<std::int16_t, kMaxItems> value_column{};
  std::array<std::int16_t, kMaxItems> flag_column{};  // -1: none, the flag is 0
  std::bitset<kPlainColumnsMax> empty_column;        // every cell must be empty
};

// Room for a code given its leading zeros, then the pairs of a record.
constexpr std::size_t kPlainCodeRoom = 8;
constexpr std::size_t kPlainRowRoom = kPlainCodeRoom + kMaxItems * kPairTextMax;

struct PlainRow {
  std::string_view code;   // in the line, or in the room given when it got its zeros
  std::string_view pairs;  // in the room given: for each item ",flag,value"
};

// True when `line` (without its line end) is a row that `layout` takes at
// once; `row` then holds its code and its pairs, written at `room`.
bool read_plain_row(std::string_view line, const PlainLayout& layout, std::span<char, kPlainRowRoom> room,
                    PlainRow& row);

}  // namespace datautil
