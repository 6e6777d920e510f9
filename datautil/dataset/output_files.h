// The one way a request writes its output: a data set (its data file and its
// dictionary) or a single file (a names merge output, a spec file). Each file
// is written under a temporary name in its drive folder and put in place by
// the files layer once it is whole: a single file at its close, the two files
// of a data set together once both are closed, data file first, under the
// folder's exclusive lock. An output that is dropped, or not finished when
// its object ends, never takes its name: what held the name keeps it.
//
// A file named by a host path (a CSV file, a workbook) is written the same
// way through the shell's host paths (files/host_paths.h), as bytes that
// its format gives: a regular file or a link's target through a temporary
// in its folder, a FIFO, a device or a socket directly. Its failures are
// returned as codes for its command to name, not raised through the trap.
//
// A data set is written records first (a subset, an import: the data file,
// its close and count line, then the dictionary) or names first (a combine:
// the dictionary, then the data file). Which file numbers it uses is its own
// affair; the request sees only this object.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "datautil/dataset/data_set.h"
#include "datautil/dataset/data_set_name.h"
#include "datautil/files/host_paths.h"
#include "datautil/shell/shell.h"

namespace datautil {

class OutputFiles {
 public:
  // A data set written records first or names first, a single file of a
  // drive, or a file named by a host path.
  enum class Kind { kRecordsFirst, kNamesFirst, kSingleFile, kHostFile };

  OutputFiles(Shell& shell, Kind kind) : shell_(shell), kind_(kind) {}
  ~OutputFiles();  // drops what was not put in place
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // The data set's name, or the single file's as typed.
  const DataSetName& name() const { return name_; }
  // The file that create() makes: the data file, the dictionary (names
  // first) or the single file.
  std::string first_file() const;

  // Names the output (a data set's name, or a single file's specification,
  // as typed) and creates its first file under a temporary: kOk, or the
  // recoverable code that the trap reported (nothing is created then).
  Opened create(std::string name);

  // A record line of the data file (see write_record of data_set.h).
  void write_record(std::string_view code, std::span<const std::string_view> pieces);
  // Records first: closes the data file, so that its last block is on the
  // disk (flushed) before a count line claims the records; it waits for its
  // dictionary.
  void close_records();
  // Records first, after close_records(): creates the dictionary and writes
  // `names` into it, which puts the data set in place. On a refused create
  // nothing is written and the waiting data file is dropped. The create's
  // outcome.
  Opened write_names(const ItemNameTable& names);
  // Names first, after create(): writes `names` into the dictionary, closes
  // it and creates the data file. On a refused create the dictionary is
  // dropped. The create's outcome.
  Opened write_names_first(const ItemNameTable& names);

  // The single file's writing (text_files.h).
  void write(std::string_view text);
  void end_line();
  void quoted_list_line(std::initializer_list<std::string_view> texts);

  // A file named by a host path: starts it (create_path of host_paths.h),
  // writes its bytes, and commit() flushes it, closes it and puts it in
  // place. host_path() is the host path it is written under until then,
  // for a library that writes a whole file by its name.
  ErrorCode create_host_file(const std::string& path, int& host_error);
  ErrorCode write_bytes(const char* bytes, std::size_t size) { return host_file_->write(bytes, size); }
  const std::string& host_path() const { return host_path_; }
  ErrorCode commit();

  // Closes what is still open: the file or the data set takes its name.
  void close();
  // Drops the output: nothing of it takes its name.
  void discard();

 private:
  int data_number() const;

  Shell& shell_;
  Kind kind_;
  DataSetName name_;
  std::unique_ptr<NewFile> host_file_;  // kHostFile
  std::string host_path_;
  bool open_ = false;  // something of it is open or waiting
};

}  // namespace datautil
