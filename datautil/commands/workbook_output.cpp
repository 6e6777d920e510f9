/*
 * Writes the job's records as a workbook in two stages: export_workbook fills a book on a scratch
 * file, and the finished bytes are then copied to the output and committed. The output is created
 * first, so that a path that cannot be written fails before the records are read.
 */
#include "datautil/commands/workbook_output.h"

#include <cstring>
#include <memory>

#include "datautil/commands/command_failed.h"
#include "datautil/csv/csv_files.h"
#include "datautil/files/error_codes.h"
#include "datautil/workbook/library_scratch.h"
#include "datautil/workbook/workbook_export.h"
#include "datautil/workbook/workbook_file.h"

namespace datautil {
namespace {

constexpr std::size_t kCopySize = 256 * 1024;

}  // namespace

bool is_workbook_path(std::string_view path) {
  constexpr std::string_view kEnd = ".xlsx";
  // ".xlsx" alone, with no name before it, is not a workbook path.
  if (path.size() <= kEnd.size()) return false;
  const std::string_view end = path.substr(path.size() - kEnd.size());
  for (std::size_t i = 0; i < kEnd.size(); ++i)
    if ((end[i] | 0x20) != kEnd[i]) return false;
  return true;
}

RecordPassResult write_workbook(Shell& shell, const RecordJob& job, bool flags, const std::string& path) {
  CsvOpenFailure failure;
  const std::unique_ptr<CsvOutputFile> file = CsvOutputFile::create(shell, path, failure);
  if (!file) fail(path, with_reason("cannot create", failure.code, failure.host_error));
  int error = 0;
  const std::unique_ptr<LibraryScratch> scratch = LibraryScratch::make(error);
  if (!scratch) fail(path, std::string("cannot create a scratch file: ") + std::strerror(error));
  RecordPassResult pass;
  // Declared outside the block because the result of finish() is tested after the book is gone.
  std::string refused;
  {
    // The book lives only in this block, so it is destroyed before the copy below reads its
    // scratch file.
    const std::unique_ptr<WorkbookFile> book = WorkbookFile::open(scratch->path(), refused);
    if (!book) fail(path, "cannot write: " + refused);
    try {
      pass = export_workbook(shell, job, flags, *book);
    } catch (const WorkbookTooLong&) {
      fail(path, "more than " + std::to_string(kWorksheetRows - 1) + " records, more than a worksheet holds");
    }
    refused = book->finish();
  }
  if (!refused.empty()) fail(path, "cannot write: " + refused);
  try {
    const std::unique_ptr<char[]> buffer(new char[kCopySize]);
    for (;;) {
      std::size_t got = 0;
      if (const int failed = scratch->read(buffer.get(), kCopySize, got); failed != 0)
        fail(path, with_reason("cannot write", kDiskMediaError, failed));
      // No error and no bytes mark the end of the scratch file.
      if (got == 0) break;
      if (const int failed = file->write(buffer.get(), got); failed != 0)
        fail(path, with_reason("cannot write", kDiskMediaError, failed));
    }
    // Reached only once the whole scratch file is read and each write has returned 0.
    file->commit();
  } catch (const CsvFileFailed& failed) {
    fail(path, with_reason("cannot write", failed.code));
  }
  return pass;
}

}  // namespace datautil
