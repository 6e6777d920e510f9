// The record pass: one forward pass over the input data file, merged
// against the range table, taking each record whose code lies within an
// entry, in file order, each at most once. Only the current record is held.
#pragma once

#include "datautil/dataset/data_set.h"
#include "datautil/shell/shell.h"
#include "datautil/subset/range_table.h"

namespace datautil {

// Receives every record the pass takes.
class RecordEmitter {
 public:
  virtual ~RecordEmitter() = default;
  virtual void emit(const Record& record) = 0;
  // The pair bounds emit() looks at (Record::wanted).
  virtual std::uint64_t wanted() const { return kAllStarts; }
};

// What a pass found: the record count, and whether a record read had a code
// below the one read before it (a data file out of order, whose records the
// pass may have gone past).
struct RecordPassResult {
  int records = 0;
  bool out_of_order = false;
};

// Reads the data file open as InputFile::data_set() (records of `item_count` pairs)
// from its current record on, and hands the records taken to `emitter`.
//
// For each entry in table order: records below its start are passed over,
// but never the last record of the file; then the records within it are
// taken. Once the last record has been taken, or the last entry passed, the
// pass ends. With entries out of order, records passed over for an earlier
// entry are not met again.
RecordPassResult record_pass(Shell& shell, const RangeTable& table, int item_count, RecordEmitter& emitter);

// For a pass that met a data file out of order, the warning that follows
// the count line (a notice: a one-line command reports it); nothing
// otherwise.
void out_of_order_warning(Shell& shell, const RecordPassResult& pass);

}  // namespace datautil
