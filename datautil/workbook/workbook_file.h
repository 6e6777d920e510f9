// A workbook being written through libxlsxwriter in its constant-memory
// mode: each worksheet's rows go to a temporary file of the library's own
// as they come, so memory stays flat however many rows there are. Rows are
// written in order, cell by cell; text cells hold their text exactly (a
// spreadsheet never runs a text cell), number cells a double. The file at
// the path given is written whole by finish().
//
// The library (and the compression and crypto libraries it loads) is loaded
// only when a workbook is written, so that every other run of the program
// keeps its small memory.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace datautil {

// The rows a worksheet holds, its header row among them.
constexpr long kWorksheetRows = 1048576;

class WorkbookFile {
 public:
  // Starts a workbook to be written at `path`; null, with the reason in
  // `why`, when the library cannot be loaded or refuses.
  static std::unique_ptr<WorkbookFile> open(const std::string& path, std::string& why);
  ~WorkbookFile();  // drops a workbook not finished
  WorkbookFile(const WorkbookFile&) = delete;
  WorkbookFile& operator=(const WorkbookFile&) = delete;

  // Adds a worksheet named `name` (at most 31 characters); later cells go
  // to it. False when the library refuses the name.
  bool add_sheet(std::string_view name);
  // The row after the current one (the first: row 0); a header row is
  // bold, and the panes above the row after it are frozen.
  void next_row();
  void header_row();
  void text(std::string_view text);
  void number(double value);
  // The current row's number, from 0.
  long row() const { return row_; }

  // Writes the file; the library's words for a failure, "" when it is
  // written. A failed cell before it is reported here too.
  std::string finish();

 private:
  struct Library;
  explicit WorkbookFile(std::unique_ptr<Library> library);
  void failed(int error);

  std::unique_ptr<Library> lib_;
  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* bold_ = nullptr;
  bool header_ = false;
  long row_ = -1;
  int column_ = 0;
  int error_ = 0;     // the first failed cell's
  std::string cell_;  // a text with its closing NUL; reused
};

}  // namespace datautil
