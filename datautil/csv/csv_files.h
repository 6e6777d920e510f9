// CSV files named by host paths (files/host_paths.h); "-" is standard input
// or standard output.
//
// A CSV written to a path is an output of the one output type (OutputFiles,
// a host file): it appears whole or not at all, written under a temporary
// name beginning with "." in the folder of the file it replaces, flushed to
// the disk, and put in place by commit(); until then, whatever held the path
// keeps it. A path that is a FIFO, a device or a socket is written directly,
// in order. An output that is not committed is dropped. A failed read or
// write throws CsvFileFailed with its error code.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "datautil/csv/csv_output.h"
#include "datautil/csv/csv_reader.h"
#include "datautil/files/error_codes.h"
#include "datautil/dataset/output_files.h"
#include "datautil/files/host_paths.h"
#include "datautil/shell/shell.h"

namespace datautil {

constexpr std::string_view kStandardStream = "-";

struct CsvFileFailed {
  ErrorCode code = kOk;
};

// Why an open or a create failed: its code and the host's errno (0 when
// the host gave none).
struct CsvOpenFailure {
  ErrorCode code = kOk;
  int host_error = 0;
};

class CsvInputFile : public ByteSource {
 public:
  // Opens `path` for reading; null with `failure` when it cannot.
  static std::unique_ptr<CsvInputFile> open(HostPaths& paths, const std::string& path, CsvOpenFailure& failure);
  CsvInputFile(const CsvInputFile&) = delete;
  CsvInputFile& operator=(const CsvInputFile&) = delete;
  BytesRead read(char* buffer, std::size_t size) override;

 private:
  explicit CsvInputFile(std::unique_ptr<HostFile> file) : file_(std::move(file)) {}
  std::unique_ptr<HostFile> file_;  // null for standard input
};

class CsvOutputFile : public ByteSink {
 public:
  // Starts the output to `path`; null with `failure` when it cannot.
  static std::unique_ptr<CsvOutputFile> create(Shell& shell, const std::string& path, CsvOpenFailure& failure);
  CsvOutputFile(const CsvOutputFile&) = delete;
  CsvOutputFile& operator=(const CsvOutputFile&) = delete;
  int write(const char* bytes, std::size_t size) override;
  // Flushes, closes and puts the file in place (and flushes its folder).
  void commit();
  bool is_standard_output() const { return !output_.has_value(); }

 private:
  CsvOutputFile() = default;
  std::optional<OutputFiles> output_;  // none for standard output; dropped unless committed
};

}  // namespace datautil
