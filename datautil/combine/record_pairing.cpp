/*
 * Pairs two open inputs record by record and writes one combined record for each pair whose IDs
 * agree. The output items are first folded into runs, which serve twice: they tell each input
 * which pairs its records will be asked for, and they cut the pieces of each output record. Both
 * uses need the runs before the first read. The pass only reports how it ended; what becomes of
 * the output is left to the caller.
 */
#include "datautil/combine/record_pairing.h"

#include <array>
#include <span>
#include <string>


namespace datautil {
namespace {

// The output items as runs of items that follow each other in one input,
// so that each run is copied in one piece.
struct ItemRun {
  // `source` is 0 for input 1 and 1 for input 2. Items count from 0 and `end` is one past the
  // last.
  int source;
  int first;
  int end;
};
struct ItemRuns {
  std::array<ItemRun, kMaxItems> runs{};
  int count = 0;
};

// Output order is kept, so only an item that directly continues the previous one lengthens a run.
// The entries {0,0} {0,1} {1,2} {0,3} give the runs {0,0,2} {1,2,3} {0,3,4}; a repeated item
// starts a run of its own. There are never more runs than items.
ItemRuns runs_of(const OutputItemList& items) {
  ItemRuns out;
  for (int k = 0; k < items.count; ++k) {
    const OutputItem& entry = items.entries[static_cast<std::size_t>(k)];
    ItemRun* last = out.count > 0 ? &out.runs[static_cast<std::size_t>(out.count - 1)] : nullptr;
    if (last != nullptr && last->source == entry.source && last->end == entry.item) {
      ++last->end;
    } else {
      out.runs[static_cast<std::size_t>(out.count++)] = {entry.source, entry.item, entry.item + 1};
    }
  }
  return out;
}

// `pieces` holds one entry for each run, reused from record to record.
void write_combined_record(OutputFiles& output, const CombineInput* inputs[2], const ItemRuns& runs,
                           std::span<std::string_view> pieces) {
  for (int k = 0; k < runs.count; ++k) {
    const ItemRun& run = runs.runs[static_cast<std::size_t>(k)];
    pieces[static_cast<std::size_t>(k)] = inputs[run.source]->record.pairs(run.first, run.end);
  }
  output.write_record(inputs[0]->record.code, pieces.first(static_cast<std::size_t>(runs.count)));
}

}  // namespace

void match_failure_line(Shell& shell, std::string_view id1, std::string_view id2) {
  Screen& screen = shell.screen;
  screen.text("MATCH FAILURE ON INPUT FILES. ID1=");
  screen.text(id1);
  screen.text("  ID2=");
  screen.text(id2);
  screen.end_line();
}

PairingEnd pair_records(Shell& shell, CombineInput& input1, CombineInput& input2, const OutputItemList& items,
                        OutputFiles& output) {
  ErrorTrap::Routine routine(shell.trap, "COMBINE RECORDS");
  const CombineInput* inputs[2] = {&input1, &input2};
  const ItemRuns runs = runs_of(items);
  // If the pass ends before a first read, no ID from an earlier use of the records is left to be
  // shown.
  input1.record.code.clear();
  input2.record.code.clear();
  input1.record.wanted = input2.record.wanted = 0;
  // Several runs may come from one input, so their masks are joined, starting from 0.
  for (int k = 0; k < runs.count; ++k) {
    const ItemRun& run = runs.runs[static_cast<std::size_t>(k)];
    (run.source == 0 ? input1 : input2).record.wanted |= Record::wanted_pairs(run.first, run.end);
  }
  std::array<std::string_view, kMaxItems> pieces;
  PairingEnd end;
  for (;;) {
    // Both inputs are asked before either answer is judged, since ending together is the one good
    // end. With 3 and 2 records, the third turn is a mismatch after 2 written.
    const bool end1 = at_end_of_records(shell, input1.file);
    const bool end2 = at_end_of_records(shell, input2.file);
    if (end1 && end2) return end;
    if (end1 || end2) {
      end.kind = PairingEnd::kMismatch;
      return end;
    }
    for (int k = 0; k < 2; ++k) {
      CombineInput& input = k == 0 ? input1 : input2;
      if (!read_record(shell, input.file, input.items.count, input.record)) {
        end.kind = PairingEnd::kIncomplete;
        end.incomplete = k;
        return end;
      }
    }
    // Compared before writing, so a mismatched pair never reaches the output.
    if (input1.record.code != input2.record.code) {
      end.kind = PairingEnd::kMismatch;
      return end;
    }
    write_combined_record(output, inputs, runs, pieces);
    if (shows_progress(shell)) shell.screen.line(input1.record.code, " MATCHED");
    ++end.count;
  }
}

}  // namespace datautil
