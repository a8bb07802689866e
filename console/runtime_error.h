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
  // The file the error met, when the reader of a workspace file names it
  // for the error screen; "" otherwise.
  const std::string& file() const { return file_; }
  void setFile(const std::string& file) { file_ = file; }

 private:
  int number_;
  int location_;
  std::string file_;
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
constexpr int kPathFileAccess = 75;  // also: a file larger than its format allows
}  // namespace rterr

// Runs read(); a RuntimeError it raises goes on naming `file` (unless it
// names one already), so that the error screen can say which file it was.
template <typename Read>
auto namingFile(const std::string& file, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (RuntimeError& e) {
    if (e.file().empty()) e.setFile(file);
    throw;
  }
}

// Maps an errno value to the run-time error number (ENOENT 53, ENOSPC 61,
// EACCES 70, ENAMETOOLONG 64 ...); unknown values give 57 (device I/O error).
int errorNumberFromErrno(int err);

// Throws RuntimeError for errno at the caller's line.
[[noreturn]] void raiseFromErrno(int err, int location, const std::string& detail = "");

}  // namespace zelmir
