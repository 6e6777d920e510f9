// CSV files named by host paths; "-" is standard input or standard output.
//
// A CSV written to a path appears whole or not at all: it is written under
// a temporary name beginning with "." in the same folder, flushed to the
// disk, and renamed over the path by commit(); until then, whatever held the
// path keeps it. The new file takes the mode of the file it replaces (a new
// one: 0666 less the umask). An output that is not committed is removed.
#pragma once

#include <memory>
#include <string>

#include "datautil/csv/csv_output.h"
#include "datautil/csv/csv_reader.h"

namespace datautil {

constexpr std::string_view kStandardStream = "-";

class CsvInputFile : public ByteSource {
 public:
  // Opens `path` for reading; null with `error` (errno) when it cannot.
  static std::unique_ptr<CsvInputFile> open(const std::string& path, int& error);
  ~CsvInputFile() override;
  CsvInputFile(const CsvInputFile&) = delete;
  CsvInputFile& operator=(const CsvInputFile&) = delete;
  BytesRead read(char* buffer, std::size_t size) override;

 private:
  explicit CsvInputFile(int fd) : fd_(fd) {}
  int fd_;
};

class CsvOutputFile : public ByteSink {
 public:
  // Starts the output to `path`; null with `error` (errno) when it cannot.
  static std::unique_ptr<CsvOutputFile> create(const std::string& path, int& error);
  ~CsvOutputFile() override;
  CsvOutputFile(const CsvOutputFile&) = delete;
  CsvOutputFile& operator=(const CsvOutputFile&) = delete;
  int write(const char* bytes, std::size_t size) override;
  // Flushes and puts the file in place; 0, or the errno of the failure.
  int commit();
  bool is_standard_output() const { return temporary_.empty(); }

 private:
  CsvOutputFile(int fd, std::string path, std::string temporary)
      : fd_(fd), path_(std::move(path)), temporary_(std::move(temporary)) {}
  int fd_;
  std::string path_;
  std::string temporary_;  // empty for standard output
  bool committed_ = false;
};

}  // namespace datautil
