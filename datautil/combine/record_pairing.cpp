#include "datautil/combine/record_pairing.h"

#include <array>
#include <span>
#include <string>

#include "datautil/shell/dialogues.h"

namespace datautil {
namespace {

void write_combined_record(Shell& shell, int file, const CombineInput* inputs[2], const OutputItemList& items,
                           std::array<ItemPair, kMaxItems>& pairs) {
  const std::string& id = inputs[0]->record.code;
  for (int k = 0; k < items.count; ++k) {
    const OutputItem& entry = items.entries[static_cast<std::size_t>(k)];
    pairs[static_cast<std::size_t>(k)] = inputs[entry.source]->record.pairs[static_cast<std::size_t>(entry.item)];
  }
  write_record(shell, file, id, std::span<const ItemPair>(pairs.data(), static_cast<std::size_t>(items.count)));
}

void match_failure_line(Shell& shell, const CombineInput& input1, const CombineInput& input2) {
  Screen& screen = shell.screen;
  screen.text("MATCH FAILURE ON INPUT FILES. ID1=");
  screen.text(input1.record.code);
  screen.text("  ID2=");
  screen.text(input2.record.code);
  screen.end_line();
}

void delete_output(Shell& shell, std::string_view output_base) {
  shell.files.close_all();
  const std::string base(output_base);
  shell.files.delete_file(base + ".TXT");
  shell.files.delete_file(base + ".DCT");
  shell.screen.line("OUTPUT FILE : " + base + " DELETED.");
  hit_return(shell);
}

}  // namespace

void pair_records(Shell& shell, CombineInput& input1, CombineInput& input2, const OutputItemList& items,
                  int output_file, std::string_view output_base) {
  ErrorTrap::Routine routine(shell.trap, "COMBINE RECORDS");
  const CombineInput* inputs[2] = {&input1, &input2};
  std::array<ItemPair, kMaxItems> pairs{};
  input1.record.code.clear();
  input2.record.code.clear();
  long count = 0;
  for (;;) {
    const bool end1 = at_end_of_records(shell, input1.file);
    const bool end2 = at_end_of_records(shell, input2.file);
    if (end1 && end2) break;
    if (end1 || end2) {
      match_failure_line(shell, input1, input2);
      return delete_output(shell, output_base);
    }
    // An incomplete last record has been reported; the output goes.
    if (!read_record(shell, input1.file, input1.items.count, input1.record) ||
        !read_record(shell, input2.file, input2.items.count, input2.record))
      return delete_output(shell, output_base);
    if (input1.record.code != input2.record.code) {
      match_failure_line(shell, input1, input2);
      return delete_output(shell, output_base);
    }
    write_combined_record(shell, output_file, inputs, items, pairs);
    shell.screen.text(input1.record.code);
    shell.screen.text(" MATCHED");
    shell.screen.end_line();
    ++count;
  }
  shell.files.close_all();
  shell.screen.integer(count);
  shell.screen.text(" RECORDS OUTPUT");
  shell.screen.end_line();
  hit_return(shell);
}

}  // namespace datautil
