#include "datautil/files/host_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace datautil {
namespace {

TEST(HostErrors, EachFailureGetsItsCodeForWhatTheCallWasDoing) {
  using enum HostCall;
  struct Case {
    int err;
    HostCall call;
    ErrorCode code;
  };
  const Case cases[] = {
      {EACCES, kRead, kDiskMediaError},   {EACCES, kCreate, kDiskWriteProtect},
      {EROFS, kWrite, kDiskWriteProtect}, {EPERM, kChange, kDiskWriteProtect},
      {ENOSPC, kWrite, kDiskFull},        {EDQUOT, kCreate, kTooManyFiles},
      {ENOSPC, kChange, kDiskMediaError}, {EMFILE, kRead, kTooManyFiles},
      {EIO, kRead, kDeviceIoError},       {ENOENT, kRead, kFileNotFound},
      {EINVAL, kWrite, kDiskMediaError},
      // A file size limit is a full disk, whatever the call.
      {EFBIG, kWrite, kDiskFull},         {EFBIG, kCreate, kDiskFull},
      // No memory is out of memory at every call, never a media error.
      {ENOMEM, kRead, kOutOfMemory},      {ENOMEM, kChange, kOutOfMemory},
      {ENOMEM, kWrite, kOutOfMemory},     {ENOMEM, kCreate, kOutOfMemory},
  };
  for (const Case& c : cases) EXPECT_EQ(host_error(c.err, c.call), c.code) << c.err << " at " << int(c.call);
}

}  // namespace
}  // namespace datautil
