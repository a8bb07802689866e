// A run-time error: what the original's run-time trapped (file not found,
// disk full, out of memory ...). Raised as this one exception type with the
// error number and a location, and caught once, at each program's top level,
// which shows the error screen. Everything else reports status codes.
#pragma once

#include <stdexcept>
#include <string>

namespace zelmir {

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, int location, const std::string& detail = "")
      : std::runtime_error(detail), number_(number), location_(location) {}
  int number() const { return number_; }
  int location() const { return location_; }

 private:
  int number_;
  int location_;
};

// Error numbers used across the suite.
namespace rterr {
constexpr int kOutOfMemory = 7;
constexpr int kFileNotFound = 53;
constexpr int kBadFileName = 64;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kPermissionDenied = 70;
constexpr int kDeviceFault = 25;
constexpr int kDeviceIo = 57;
}  // namespace rterr

// Maps an errno value to the run-time error number (ENOENT 53, ENOSPC 61,
// EACCES 70, ENAMETOOLONG 64 ...); unknown values give 57 (device I/O error).
int errorNumberFromErrno(int err);

// Throws RuntimeError for errno at the caller's line.
[[noreturn]] void raiseFromErrno(int err, int location, const std::string& detail = "");

}  // namespace zelmir
