/*
 * Connects CSV reading and writing to host files or to the process's standard streams. An input
 * without a file object and an output without an OutputFiles stand for the standard stream, and
 * each read or write chooses its path by that. A file's failure is thrown as CsvFileFailed, while
 * a standard stream's errno is returned to the caller. Output to a path needs commit() after its
 * last write.
 */
#include "datautil/csv/csv_files.h"

#include <unistd.h>

#include <cerrno>

#include "datautil/console/break_note.h"

namespace datautil {

std::unique_ptr<CsvInputFile> CsvInputFile::open(HostPaths& paths, const std::string& path,
                                                 CsvOpenFailure& failure) {
  // make_unique cannot reach the private constructor.
  if (path == kStandardStream) return std::unique_ptr<CsvInputFile>(new CsvInputFile(nullptr));
  std::unique_ptr<HostFile> file;
  failure.code = paths.open_path(path, file, failure.host_error);
  if (failure.code != kOk) return nullptr;
  return std::unique_ptr<CsvInputFile>(new CsvInputFile(std::move(file)));
}

BytesRead CsvInputFile::read(char* buffer, std::size_t size) {
  if (file_ != nullptr) {
    std::size_t got = 0;
    if (const ErrorCode code = file_->read(buffer, size, got)) throw CsvFileFailed{code};
    return {got, 0};
  }
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
    // A break while waiting for input (a pipe, a terminal) ends the
    // import now, not when more input comes.
    act_on_break_note();
  }
}

std::unique_ptr<CsvOutputFile> CsvOutputFile::create(Shell& shell, const std::string& path,
                                                     CsvOpenFailure& failure) {
  std::unique_ptr<CsvOutputFile> file(new CsvOutputFile());
  if (path == kStandardStream) return file;
  file->output_.emplace(shell, OutputFiles::Kind::kHostFile);
  failure.code = file->output_->create_host_file(path, failure.host_error);
  if (failure.code != kOk) return nullptr;
  return file;
}

int CsvOutputFile::write(const char* bytes, std::size_t size) {
  if (output_) {
    if (const ErrorCode code = output_->write_bytes(bytes, size)) throw CsvFileFailed{code};
    return 0;
  }
  // write() may take fewer bytes than offered: when 4 of 10 are taken, `bytes` moves on by 4 and 6
  // remain. An interrupted call is repeated with the same bytes.
  while (size > 0) {
    const ssize_t put = ::write(STDOUT_FILENO, bytes, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return 0;
}

void CsvOutputFile::commit() {
  if (!output_) return;
  if (const ErrorCode code = output_->commit()) throw CsvFileFailed{code};
}

}  // namespace datautil
