#include "datautil/csv/csv_jobs.h"

#include <string>

#include "datautil/csv/export_rows.h"
#include "datautil/csv/import_rows.h"
#include "datautil/subset/record_pass.h"

namespace datautil {
namespace {

// Writes the imported records to the output data file, as a subset writes
// its records.
class DataFileTarget : public ImportTarget {
 public:
  explicit DataFileTarget(OutputFiles& output) : output_(output) {}
  void items(const ItemNameTable& names) override { names_ = names; }
  void record(std::string_view code, std::string_view pairs) override {
    const std::string_view pieces[] = {pairs};
    output_.write_record(code, pieces);
  }
  const ItemNameTable& names() const { return names_; }

 private:
  OutputFiles& output_;
  ItemNameTable names_;
};

}  // namespace

RecordPassResult export_records(Shell& shell, const ItemNameTable& names, const RangeTable& ranges,
                                const ChosenItems& items, bool flags, CsvOutput& out) {
  write_csv_header(out, names, items, flags);
  ExportEmitter emitter(out, items, flags);
  const RecordPassResult pass = record_pass(shell, ranges, names.count, emitter);
  out.flush();
  return pass;
}

ImportResult import_data_set(Shell& shell, ByteSource& source, OutputFiles& output) {
  ErrorTrap::Routine routine(shell.trap, "IMPORT");
  ImportResult result;
  DataFileTarget target(output);
  ImportRows rows(target);
  result.fault = read_csv(source, rows);
  result.header = rows.has_header();
  result.records = rows.records();
  if (result.fault.set || !result.header) return result;
  output.close_records();
  result.dictionary = output.write_names(target.names());
  return result;
}

}  // namespace datautil
