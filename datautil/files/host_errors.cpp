/*
 * Turns the errno of a failed host call into one error code through a single switch; the kind of
 * call matters only for refused permission and lack of space.
 */
#include "datautil/files/host_errors.h"

#include <cerrno>

namespace datautil {

ErrorCode host_error(int err, HostCall call) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return call == HostCall::kRead ? kDiskMediaError : kDiskWriteProtect;
    case ENOSPC:
    case EDQUOT:
      // ENOSPC at kRead or kChange falls through to kDiskMediaError.
      if (call == HostCall::kWrite) return kDiskFull;
      return call == HostCall::kCreate ? kTooManyFiles : kDiskMediaError;
    case EFBIG:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EIO:
      return kDeviceIoError;
    case ENOMEM:
      return kOutOfMemory;
    case ENOENT:
      return kFileNotFound;
    default:
      return kDiskMediaError;
  }
}

}  // namespace datautil
