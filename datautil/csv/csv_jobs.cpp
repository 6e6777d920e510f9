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
  DataFileTarget(Shell& shell, std::string_view base) : shell_(shell), base_(base) {}
  void items(const ItemNameTable& names) override { names_ = names; }
  void record(std::string_view code, std::string_view pairs) override {
    const std::string_view pieces[] = {pairs};
    write_record(shell_, kOutputDataFile, code, pieces);
  }
  const ItemNameTable& names() const { return names_; }

 private:
  Shell& shell_;
  std::string base_;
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

ImportResult import_data_set(Shell& shell, ByteSource& source, std::string_view base) {
  ErrorTrap::Routine routine(shell.trap, "IMPORT");
  ImportResult result;
  DataFileTarget target(shell, base);
  ImportRows rows(target);
  result.fault = read_csv(source, rows);
  result.header = rows.has_header();
  result.records = rows.records();
  if (result.fault.set || !result.header) return result;
  {
    ErrorTrap::Routine records(shell.trap, "WRITE RECORD");
    shell.files.close(kOutputDataFile);
  }
  ErrorTrap::Routine dictionary(shell.trap, "WRITE DICTIONARY");
  result.dictionary = shell.files.create(kDictionaryFile, std::string(base) + ".DCT", Output::kDictionary);
  if (!result.dictionary) {
    shell.files.discard_outputs();
    return result;
  }
  const ItemNameTable& names = target.names();
  for (int k = 0; k < names.count; ++k)
    write_dictionary_line(shell, kDictionaryFile, names.names[static_cast<std::size_t>(k)]);
  shell.files.close(kDictionaryFile);
  return result;
}

}  // namespace datautil
