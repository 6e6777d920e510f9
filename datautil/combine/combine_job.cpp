/*
 * Carries a combine from its opened inputs to its end and puts that end on the screen. run_combine
 * writes the names, which must succeed before pair_records can write any record, and packs the
 * outcome into a CombineEnd. show_combine_end works from that value and the job alone, without
 * going back to the inputs.
 */
#include "datautil/combine/combine_job.h"

#include "datautil/combine/record_pairing.h"
#include "datautil/dataset/file_dialogues.h"
#include "datautil/shell/dialogues.h"

namespace datautil {

CombineEnd run_combine(Shell& shell, const CombineJob& job, CombineInput& input1, CombineInput& input2,
                       OutputFiles& output) {
  CombineEnd end;
  if (const Opened created = output.write_names_first(output_names(input1.items, input2.items, job.items));
      !created) {
    end.kind = CombineEnd::kNotCreated;
    end.error = created.error;
    return end;
  }
  // The last block of the records goes to the disk at the close: a failure
  // there is one of the record pass.
  ErrorTrap::Routine routine(shell.trap, "COMBINE RECORDS");
  const PairingEnd paired = pair_records(shell, input1, input2, job.items, output);
  end.count = paired.count;
  if (paired.kind != PairingEnd::kMatched) {
    end.kind = paired.kind == PairingEnd::kMismatch ? CombineEnd::kMismatch : CombineEnd::kIncomplete;
    end.incomplete = paired.incomplete;
    // Filled for an incomplete record too, though show_combine_end prints the IDs for a mismatch
    // alone.
    end.id1 = input1.record.code;
    end.id2 = input2.record.code;
    output.discard();
  }
  shell.files.close_all();
  // The kind starts as kDone and only the branch above changes it from there, so a dropped output
  // gets no count line.
  if (end.kind == CombineEnd::kDone) {
    shell.screen.integer(end.count);
    shell.screen.text(" RECORDS OUTPUT");
    shell.screen.end_line();
  }
  return end;
}

void show_combine_end(Shell& shell, const CombineJob& job, const CombineEnd& end) {
  Screen& screen = shell.screen;
  switch (end.kind) {
    case CombineEnd::kNotCreated:
      write_protect_notice(shell, end.error);
      return;
    case CombineEnd::kDone:
      break;
    case CombineEnd::kMismatch:
      match_failure_line(shell, end.id1, end.id2);
      [[fallthrough]];
    case CombineEnd::kIncomplete:
      screen.line("OUTPUT FILE : " + job.output.typed() + " DELETED.");
      break;
  }
  hit_return(shell);
}

}  // namespace datautil
