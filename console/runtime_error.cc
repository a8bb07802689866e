/*
 * Turns errno values into the run-time error numbers and throws them as RuntimeError, so that file
 * code has a single way to report a failed system call.
 */
#include "console/runtime_error.h"

#include <cerrno>

namespace zelmir {

int errorNumberFromErrno(int err) {
  switch (err) {
    case ENOENT: return rterr::kFileNotFound;
    case ENOTDIR: return 76;  // path not found
    case EISDIR: return 75;   // path/file access error
    case ENOSPC: case EDQUOT: return rterr::kDiskFull;
    case EACCES: case EPERM: case EROFS: return rterr::kPermissionDenied;
    case ENAMETOOLONG: case EINVAL: return rterr::kBadFileName;
    case ENOMEM: return rterr::kOutOfMemory;
    case EMFILE: case ENFILE: return 67;  // too many files
    case EEXIST: return 58;               // file already exists
    // Any errno without a case of its own ends here, so the mapping cannot fail.
    default: return rterr::kDeviceIo;
  }
}

void raiseFromErrno(int err, int location, const std::string& detail) {
  // The error code is a parameter, so callers can save errno before other calls change it.
  throw RuntimeError(errorNumberFromErrno(err), location, detail);
}

}  // namespace zelmir
