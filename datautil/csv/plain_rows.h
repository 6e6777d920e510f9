// The rows that most CSVs hold, taken a whole line at once: a code of
// letters and digits and a plain number (an optional sign, digits, an
// optional point) in every item column, no quote, no blank, nothing in a
// column that must stay empty. The line is looked at as bit masks (its
// separators, its digits, its quotes and CRs) sixteen bytes at a time; a
// number field of digits alone is written as its standard form by one
// copy, any other plain number by plain_number_form(). The record's pairs
// are written at once in item order, each flag before its value.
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
#include <span>
#include <string_view>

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
  int code_width = 0;  // a code of fewer digits is left to the general reader
  int items = 0;
  std::array<std::int16_t, kMaxItems> value_column{};
  std::array<std::int16_t, kMaxItems> flag_column{};  // -1: none, the flag is 0
  std::bitset<kPlainColumnsMax> empty_column;        // every cell must be empty
};

// Room for the pairs of a record.
constexpr std::size_t kPlainPairsRoom = kMaxItems * kPairTextMax;

struct PlainRow {
  std::string_view code;   // in the line
  std::string_view pairs;  // in the room given: for each item ",flag,value"
};

// True when `line` (without its line end) is a row that `layout` takes at
// once; `row` then holds its code and its pairs, written at `room`.
bool read_plain_row(std::string_view line, const PlainLayout& layout, std::span<char, kPlainPairsRoom> room,
                    PlainRow& row);

}  // namespace datautil
