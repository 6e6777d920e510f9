#include "datautil/subset/listing_layout.h"

#include <cstring>
#include <string_view>

#include "datautil/numbers/formatted_field.h"
#include "datautil/numbers/number_form.h"
#include "datautil/numbers/whole_columns.h"

namespace datautil {

namespace {

constexpr int kCodeWidth = 6;
constexpr int kFlagWidth = 2;
constexpr int kValueWidth = 10;
constexpr std::size_t kHeadingNameLength = 8;

// The digit field of `width` positions of field j of `record` (a comma and
// a standard number form) at `at`; where it ends.
[[gnu::always_inline]] inline char* put_column(char* at, const Record& record, std::size_t j, int width) {
  const std::size_t start = record.starts[j] + 1u;
  const std::string_view form = record.text.substr(start, record.starts[j + 1] - start);
  if (const std::size_t size = whole_column(at, form, width, record.text.size() - start)) [[likely]]
    return at + size;
  const FieldText field = digit_field(form_value(form), width);
  std::memcpy(at, field.chars, field.size);
  return at + field.size;
}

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
  // The whole line in place, then written at once: the code, a blank and
  // per item its flag and value columns.
  char line[kCodeWidth + 1 + ItemSelection::kCapacity * 2 * sizeof(FieldText{}.chars) + kWholeColumnRoom];
  char* at = line;
  const FieldText code = string_field(record.code, kCodeWidth);
  std::memcpy(at, code.chars, kCodeWidth);
  at += kCodeWidth;
  *at++ = ' ';
  for (int i = 0; i < items_.count; ++i) {
    const auto pair = static_cast<std::size_t>(items_.numbers[static_cast<std::size_t>(i)] - 1);
    at = put_column(at, record, 2 * pair, kFlagWidth);
    at = put_column(at, record, 2 * pair + 1, kValueWidth);
  }
  screen_.raw({line, static_cast<std::size_t>(at - line)});
  screen_.end_line();
}

// Merges the bits of the listed items; an item listed twice adds nothing new.
std::uint64_t ListingEmitter::wanted() const {
  std::uint64_t bounds = 0;
  for (int i = 0; i < items_.count; ++i) bounds |= Record::wanted_numbers(items_.numbers[static_cast<std::size_t>(i)] - 1);
  return bounds;
}

}  // namespace datautil
