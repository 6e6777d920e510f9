#include "datautil/workbook/workbook_file.h"

#include <xlsxwriter.h>

#include <new>

namespace datautil {

WorkbookFile::WorkbookFile(const std::string& path) {
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  book_ = workbook_new_opt(path.c_str(), &options);
  if (book_ == nullptr) throw std::bad_alloc();
  bold_ = workbook_add_format(book_);
  if (bold_ == nullptr) throw std::bad_alloc();
  format_set_bold(bold_);
}

WorkbookFile::~WorkbookFile() {
  // The library has no way to drop a workbook: closed, it writes the file,
  // which the caller then drops.
  if (book_ != nullptr) workbook_close(book_);
}

bool WorkbookFile::add_sheet(std::string_view name) {
  cell_.assign(name);
  if (workbook_validate_sheet_name(book_, cell_.c_str()) != LXW_NO_ERROR) return false;
  sheet_ = workbook_add_worksheet(book_, cell_.c_str());
  if (sheet_ == nullptr) return false;
  row_ = -1;
  return true;
}

void WorkbookFile::next_row() {
  ++row_;
  column_ = 0;
  header_ = false;
}

void WorkbookFile::header_row() {
  next_row();
  header_ = true;
  worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(row_ + 1), 0);
}

void WorkbookFile::failed(int error) {
  if (error_ == 0) error_ = error;
}

void WorkbookFile::text(std::string_view text) {
  cell_.assign(text);
  const lxw_error error = worksheet_write_string(sheet_, static_cast<lxw_row_t>(row_), static_cast<lxw_col_t>(column_++),
                                                 cell_.c_str(), header_ ? bold_ : nullptr);
  if (error != LXW_NO_ERROR) failed(error);
}

void WorkbookFile::number(double value) {
  const lxw_error error = worksheet_write_number(sheet_, static_cast<lxw_row_t>(row_),
                                                 static_cast<lxw_col_t>(column_++), value, header_ ? bold_ : nullptr);
  if (error != LXW_NO_ERROR) failed(error);
}

std::string WorkbookFile::finish() {
  lxw_workbook* book = book_;
  book_ = nullptr;
  const lxw_error error = workbook_close(book);
  if (error_ != 0) return lxw_strerror(static_cast<lxw_error>(error_));
  if (error != LXW_NO_ERROR) return lxw_strerror(error);
  return "";
}

}  // namespace datautil
