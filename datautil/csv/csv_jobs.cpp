/*
 * Runs an export or an import from end to end by joining the row code to the data set files. An
 * export sends the records of a pass through an emitter into the CSV buffer. An import sends
 * parsed rows to the data file, either directly or through a sort that uses scratch files. The
 * dictionary comes last, from the item names that the target kept while the rows were read.
 */
#include "datautil/csv/csv_jobs.h"

#include <optional>
#include <string>

#include "datautil/csv/export_rows.h"
#include "datautil/csv/import_rows.h"
#include "datautil/csv/sorted_import.h"
#include "datautil/subset/record_pass.h"

namespace datautil {
namespace {

// Writes the imported records to the output data file, as a subset writes
// its records.
class DataFileTarget : public ImportTarget {
 public:
  explicit DataFileTarget(OutputFiles& output) : output_(output) {}
  void items(const ItemNameTable& names) override { names_ = names; }
  void record(std::string_view code, std::string_view pairs, long) override {
    const std::string_view pieces[] = {pairs};
    output_.write_record(code, pieces);
  }
  const ItemNameTable& names() const { return names_; }

 private:
  OutputFiles& output_;
  ItemNameTable names_;
};

// Scratch files for the sort's runs in the output's drive folder; a disk
// error there is fatal, as one while writing the output is.
class DriveScratch : public ScratchSpace {
 public:
  DriveScratch(Shell& shell, char drive) : shell_(shell), drive_(drive) {}
  std::unique_ptr<HostFile> make() override {
    std::unique_ptr<HostFile> file;
    // failed() does not return, so a file is handed back only when scratch() gave kOk.
    if (ErrorCode code = shell_.files.scratch(drive_, file)) failed(code);
    return file;
  }
  [[noreturn]] void failed(ErrorCode code) override { shell_.trap.fatal(code); }

 private:
  Shell& shell_;
  char drive_;
};

}  // namespace

RecordPassResult export_records(Shell& shell, const RecordJob& job, bool flags, CsvOutput& out) {
  write_csv_header(out, job.names, job.items, flags);
  ExportEmitter emitter(out, job.items, flags);
  const RecordPassResult pass = record_pass(shell, job.ranges, job.names.count, emitter);
  // Rows still in the buffer reach the sink only here, so a write can still fail after the pass
  // has ended.
  out.flush();
  return pass;
}

ImportResult import_data_set(Shell& shell, ByteSource& source, OutputFiles& output, const ImportOptions& options) {
  ErrorTrap::Routine routine(shell.trap, "IMPORT");
  ImportResult result;
  DataFileTarget target(output);
  DriveScratch scratch(shell, output.name().drive());
  std::optional<SortedRecords> sorted;
  if (options.sort) sorted.emplace(target, scratch);
  // The cast gives both arms of the conditional one type, the shared base.
  ImportRows rows(sorted ? static_cast<ImportTarget&>(*sorted) : target, options);
  result.fault = read_csv(source, rows, options.separator);
  result.header = rows.has_header();
  result.records = rows.records();
  // Returning here skips close_records() and write_names(), so no dictionary is begun for a broken
  // or empty CSV.
  if (result.fault.set || !result.header) return result;
  if (sorted) {
    ErrorTrap::Routine sorting(shell.trap, "SORT");
    if (!sorted->finish(result.fault)) return result;
  }
  output.close_records();
  result.dictionary = output.write_names(target.names());
  return result;
}

}  // namespace datautil
