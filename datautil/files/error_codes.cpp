/*
 * Maps each code to the fixed text that the fatal error report prints before " in " and the
 * routine's name.
 */
#include "datautil/files/error_codes.h"

namespace datautil {

// Returns string literals, so the caller may keep the pointer and must not free it.
const char* error_message(ErrorCode code) {
  switch (code) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kOutOfMemory: return "Out of memory";
    case kOutOfStringSpace: return "Out of string space";
    case kBadFileNumber: return "Bad file number";
    case kFileNotFound: return "File not found";
    case kFileAlreadyOpen: return "File already open";
    case kDeviceIoError: return "Device I/O Error";
    case kDiskFull: return "Disk full";
    case kInputPastEnd: return "Input past end";
    case kBadFileName: return "Bad file name";
    case kTooManyFiles: return "Too many files";
    case kDiskWriteProtect: return "Disk Write Protect";
    case kDiskNotReady: return "Disk not Ready";
    case kDiskMediaError: return "Disk Media Error";
    // kOk lands here too, as does a number cast to ErrorCode without an enumerator, such as 99.
    default: return "Unprintable error";
  }
}

}  // namespace datautil
