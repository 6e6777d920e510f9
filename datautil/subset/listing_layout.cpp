/*
 * Writes the listing table so that heading, rule line and records share the same columns. Each
 * item takes 12 positions in all three, and with two items each line can be up to 31 characters
 * wide. The emitter reads the chosen items anew for every record, so they must outlive it.
 */
#include "datautil/subset/listing_layout.h"

#include <string_view>

#include "datautil/numbers/formatted_field.h"

namespace datautil {

namespace {

constexpr int kCodeWidth = 6;
constexpr int kFlagWidth = 2;
constexpr int kValueWidth = 10;
constexpr std::size_t kHeadingNameLength = 8;

}  // namespace

void print_table_heading(Screen& screen, const ItemNameTable& names, const ChosenItems& items) {
  screen.text("  ID   ");
  for (int i = 0; i < items.count; ++i) {
    // Item numbers count from 1 and the names from 0, hence the subtraction. A name shorter than
    // eight characters is taken whole.
    std::string_view name = names.names[static_cast<std::size_t>(items.numbers[static_cast<std::size_t>(i)] - 1)];
    screen.text("    ");
    screen.text(name.substr(0, kHeadingNameLength));
  }
  screen.end_line();
}

void print_rule_line(Screen& screen, const ChosenItems& items) {
  screen.text("------  ");
  for (int i = 0; i < items.count; ++i) screen.text(i + 1 < items.count ? "----------- " : "-----------");
  screen.end_line();
}

void ListingEmitter::emit(const Record& record) {
  screen_.raw(string_field(record.code, kCodeWidth).view());
  screen_.raw(" ");
  for (int i = 0; i < items_.count; ++i) {
    const int pair = items_.numbers[static_cast<std::size_t>(i)] - 1;
    screen_.raw(digit_field(record.flag(pair), kFlagWidth).view());
    screen_.raw(digit_field(record.value(pair), kValueWidth).view());
  }
  screen_.end_line();
}

// Merges the bits of the listed items; an item listed twice adds nothing new.
std::uint64_t ListingEmitter::wanted() const {
  std::uint64_t bounds = 0;
  for (int i = 0; i < items_.count; ++i) bounds |= Record::wanted_numbers(items_.numbers[static_cast<std::size_t>(i)] - 1);
  return bounds;
}

}  // namespace datautil
