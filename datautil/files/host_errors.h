// How the host's failures (errno values) become error codes.
#pragma once

#include "datautil/files/error_codes.h"

namespace datautil {

// What the failing host call was doing: the code of a refused permission or
// of a full disk depends on it.
enum class HostCall {
  kRead,    // opening, reading, listing: a refused permission is a media error
  kChange,  // deleting or renaming
  kWrite,   // writing or flushing: no space is a full disk
  kCreate,  // making a new file: no space means no further file
};

// Permission or a read-only file system (EACCES, EPERM, EROFS): write
// protection, except while reading. No space (ENOSPC, EDQUOT): kDiskFull
// while writing, kTooManyFiles at a create. EFBIG (a file size limit):
// kDiskFull. EMFILE, ENFILE: kTooManyFiles. EIO: kDeviceIoError. ENOMEM:
// kOutOfMemory. ENOENT: kFileNotFound. Anything else: kDiskMediaError.
ErrorCode host_error(int err, HostCall call);

}  // namespace datautil
