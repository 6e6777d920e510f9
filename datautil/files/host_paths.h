// Files named by host paths (the CSV files of export and import) behind one
// narrow interface beside Disk, so that tests can stand in one that fails
// at any operation. Every operation returns kOk or the error code of its
// failure, as Disk's do; `host_error` gets the host's errno when there was
// one (0 from a stand-in), for messages that quote the host's words.
//
// An output to a path that names a regular file, or nothing yet, is written
// under a temporary name in the same folder ("." and the name, created
// exclusively) and only place() gives it the path's name, as Disk::create's
// outputs; a symbolic link is followed, so the file it leads to is replaced
// in its own folder and the link stays. A FIFO, a device or a socket is
// written directly: no temporary, and place() does nothing, so no device or
// pipe is ever replaced by a file (such an output cannot be whole or
// nothing). A folder is refused.
#pragma once

#include <memory>
#include <string>

#include "datautil/files/error_codes.h"
#include "datautil/files/host_disk.h"

namespace datautil {

class HostPaths {
 public:
  virtual ~HostPaths() = default;
  // Opens `path` for reading: links followed, FIFOs and devices read as
  // they come. A folder is refused (kBadFileNumber, host_error EISDIR).
  virtual ErrorCode open_path(const std::string& path, std::unique_ptr<HostFile>& file, int& host_error) = 0;
  // Starts an output to `path` as above. The new file has the mode of the
  // file it replaces (a new name: 0666 less the umask) and, as far as the
  // host allows, its owner and group. `written` is the host path that the
  // output is written under (its temporary, or `path` itself when written
  // directly), for a library that writes a file by its name.
  virtual ErrorCode create_path(const std::string& path, std::unique_ptr<NewFile>& file, int& host_error,
                                std::string& written) = 0;
  // The identity of the file `path` leads to; kFileNotFound when none.
  virtual ErrorCode identify_path(const std::string& path, FileId& id) = 0;
  // True when `path` leads to a regular file (links followed): the file that
  // an output to it would replace.
  virtual bool holds_file(const std::string& path) = 0;
};

// The real host's paths; `step` as make_host_disk's.
std::unique_ptr<HostPaths> make_host_paths(StepHook step = {});

}  // namespace datautil
