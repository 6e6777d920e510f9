#include "datautil/subset/record_pass.h"

#include "datautil/subset/code_order.h"

namespace datautil {

namespace {

// The current record and the last-record mark. A record that the file ends
// inside of is not read: the record before it stays current and becomes the
// last one, as if the file ended before it.
class RecordCursor {
 public:
  RecordCursor(Shell& shell, int item_count, std::uint64_t wanted) : shell_(shell), item_count_(item_count) {
    for (Record& record : records_) record.wanted = wanted;
  }

  // Reads the first record; false when the file holds none.
  bool first() {
    if (at_end_of_records(shell_, InputFile::data_set())) return false;
    if (!read_record(shell_, InputFile::data_set(), item_count_, records_[0])) return false;
    last_ = at_end_of_records(shell_, InputFile::data_set(), records_[0]);
    return true;
  }
  // Reads the next record (the current one is not the last); false when the
  // file ended inside it, leaving the current record as the last one. The
  // current record's text holds only until then, unless `keeping`.
  bool next(bool keeping = false) {
    Record& spare = records_[1 - current_];
    if (keeping) records_[current_].keep();
    if (!read_record(shell_, InputFile::data_set(), item_count_, spare)) {
      last_ = true;
      return false;
    }
    ascending_ = !code_below(spare.code, records_[current_].code);
    if (!ascending_) out_of_order_ = true;
    current_ = 1 - current_;
    last_ = at_end_of_records(shell_, InputFile::data_set(), spare);
    return true;
  }

  const Record& record() const { return records_[current_]; }
  bool last() const { return last_; }
  // True once a record came with a code below the one before it.
  bool out_of_order() const { return out_of_order_; }
  // True when the current record's code is not below the one before it.
  bool ascending() const { return ascending_; }

 private:
  Shell& shell_;
  int item_count_;
  Record records_[2];
  int current_ = 0;
  bool last_ = false;
  bool out_of_order_ = false;
  bool ascending_ = true;
};

// True when no entry starts below the one before it.
bool starts_ascend(const RangeTable& table) {
  for (int k = 2; k <= table.count; ++k)
    if (code_below(table.entry(k).start, table.entry(k - 1).start)) return false;
  return true;
}

int take_records(const RangeTable& table, RecordCursor& cursor, RecordEmitter& emitter) {
  int count = 0;
  if (!cursor.first()) return count;
  // A record passed over may be taken for a later entry that starts lower,
  // after the file ended inside the next record: it is kept while that is read.
  const bool keeping = !starts_ascend(table);
  for (int k = 1; k <= table.count; ++k) {
    const RangeEntry& entry = table.entry(k);
    while (!cursor.last() && code_below(cursor.record().code, entry.start)) cursor.next(keeping);
    bool taken = within(entry, cursor.record().code);
    while (taken) {
      ++count;
      emitter.emit(cursor.record());
      if (cursor.last() || !cursor.next()) return count;
      // A code not below the one taken before it is not below the start.
      const std::string_view code = cursor.record().code;
      taken = cursor.ascending() ? !code_above(code, entry.end) : within(entry, code);
    }
  }
  return count;
}

}  // namespace

RecordPassResult record_pass(Shell& shell, const RangeTable& table, int item_count, RecordEmitter& emitter) {
  ErrorTrap::Routine routine(shell.trap, "RECORD PASS");
  RecordCursor cursor(shell, item_count, emitter.wanted());
  const int count = take_records(table, cursor, emitter);
  return {count, cursor.out_of_order()};
}

void out_of_order_warning(Shell& shell, const RecordPassResult& pass) {
  if (!pass.out_of_order) return;
  notice(shell, Refusal::kNotInSequence);
}

}  // namespace datautil
