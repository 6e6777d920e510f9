// Open files of the POSIX disk: files read, and outputs written under a
// temporary name until they are put in place.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "datautil/files/host_disk.h"
#include "datautil/files/posix_folder.h"

namespace datautil::posix {

// The file open as `fd`, read or written through it.
std::unique_ptr<HostFile> make_file(Fd fd, FileId id);

// Starts an output in the drive folder `dir` as Disk::create describes it.
ErrorCode create_output(Fd dir, const FileSpec& spec, std::span<const FileId> keep,
                        std::unique_ptr<NewFile>& file);

// Starts an output in the folder `dir` that replaces the regular file
// `name` there or makes it: a temporary as create_output's, put in place
// under `name`. Anything but a regular file under `name` is kBadFileNumber.
ErrorCode create_named_output(Fd dir, std::string name, std::unique_ptr<NewFile>& file);

}  // namespace datautil::posix
