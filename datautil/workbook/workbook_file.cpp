/*
 * Looks up libxlsxwriter's functions by name at run time and writes one workbook through those
 * pointers. open() loads them, then makes the workbook and its bold format. The caller adds a
 * sheet, starts a row and writes that row's cells from left to right. A failed cell doesn't stop
 * the writing: its error is kept until finish() closes the book and reports it.
 */
#include "datautil/workbook/workbook_file.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <new>

namespace datautil {

// The library's functions that the workbook uses, from the library loaded
// for it.
struct WorkbookFile::Library {
  void* handle = nullptr;
  decltype(&workbook_new_opt) new_opt = nullptr;
  decltype(&workbook_add_format) add_format = nullptr;
  decltype(&format_set_bold) set_bold = nullptr;
  decltype(&workbook_validate_sheet_name) validate_sheet_name = nullptr;
  decltype(&workbook_add_worksheet) add_worksheet = nullptr;
  decltype(&worksheet_freeze_panes) freeze_panes = nullptr;
  decltype(&worksheet_write_string) write_string = nullptr;
  decltype(&worksheet_write_number) write_number = nullptr;
  decltype(&workbook_close) close = nullptr;
  decltype(&lxw_strerror) strerror = nullptr;

  ~Library() {
    if (handle != nullptr) ::dlclose(handle);
  }
  template <class F>
  bool find(F& function, const char* name) {
    function = reinterpret_cast<F>(::dlsym(handle, name));
    return function != nullptr;
  }
  bool load(std::string& why) {
    // RTLD_NOW makes an unresolved function fail here, where it can be reported, and not at a
    // later call. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded
    // later.
    handle = ::dlopen(XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      why = std::string("the workbook library cannot be loaded: ") + ::dlerror();
      return false;
    }
    // The chain stops at the first name not found, so dlerror() below speaks of that one.
    if (find(new_opt, "workbook_new_opt") && find(add_format, "workbook_add_format") &&
        find(set_bold, "format_set_bold") && find(validate_sheet_name, "workbook_validate_sheet_name") &&
        find(add_worksheet, "workbook_add_worksheet") && find(freeze_panes, "worksheet_freeze_panes") &&
        find(write_string, "worksheet_write_string") && find(write_number, "worksheet_write_number") &&
        find(close, "workbook_close") && find(strerror, "lxw_strerror"))
      return true;
    why = std::string("the workbook library lacks a function: ") + ::dlerror();
    return false;
  }
};

std::unique_ptr<WorkbookFile> WorkbookFile::open(const std::string& path, std::string& why) {
  auto library = std::make_unique<Library>();
  if (!library->load(why)) return nullptr;
  std::unique_ptr<WorkbookFile> file(new WorkbookFile(std::move(library)));
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  file->book_ = file->lib_->new_opt(path.c_str(), &options);
  if (file->book_ == nullptr) throw std::bad_alloc();
  file->bold_ = file->lib_->add_format(file->book_);
  // file already owns the book, so this throw closes it through the destructor.
  if (file->bold_ == nullptr) throw std::bad_alloc();
  file->lib_->set_bold(file->bold_);
  return file;
}

WorkbookFile::WorkbookFile(std::unique_ptr<Library> library) : lib_(std::move(library)) {}

WorkbookFile::~WorkbookFile() {
  // The library has no way to drop a workbook: closed, it writes the file,
  // which the caller then drops.
  if (book_ != nullptr) lib_->close(book_);
}

bool WorkbookFile::add_sheet(std::string_view name) {
  cell_.assign(name);
  if (lib_->validate_sheet_name(book_, cell_.c_str()) != LXW_NO_ERROR) return false;
  sheet_ = lib_->add_worksheet(book_, cell_.c_str());
  if (sheet_ == nullptr) return false;
  // One before row 0, so next_row() or header_row() has to come before the sheet's first cell.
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
  // The argument is the first row that scrolls: a header on row 0 passes 1, so row 0 stays in
  // view. The 0 after it freezes no columns.
  lib_->freeze_panes(sheet_, static_cast<lxw_row_t>(row_ + 1), 0);
}

void WorkbookFile::failed(int error) {
  if (error_ == 0) error_ = error;
}

// column_ moves on even when the write fails, so the cells after it keep their own columns.
void WorkbookFile::text(std::string_view text) {
  cell_.assign(text);
  const lxw_error error = lib_->write_string(sheet_, static_cast<lxw_row_t>(row_),
                                             static_cast<lxw_col_t>(column_++), cell_.c_str(),
                                             header_ ? bold_ : nullptr);
  if (error != LXW_NO_ERROR) failed(error);
}

void WorkbookFile::number(double value) {
  const lxw_error error = lib_->write_number(sheet_, static_cast<lxw_row_t>(row_), static_cast<lxw_col_t>(column_++),
                                             value, header_ ? bold_ : nullptr);
  if (error != LXW_NO_ERROR) failed(error);
}

std::string WorkbookFile::finish() {
  lxw_workbook* book = book_;
  // Closing frees the book even when it fails, so the pointer is cleared first and the destructor
  // can't close it again.
  book_ = nullptr;
  const lxw_error error = lib_->close(book);
  // An earlier cell's error wins over one from closing, but the book is closed either way.
  if (error_ != 0) return lib_->strerror(static_cast<lxw_error>(error_));
  if (error != LXW_NO_ERROR) return lib_->strerror(error);
  return "";
}

}  // namespace datautil
