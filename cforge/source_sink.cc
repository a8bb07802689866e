/*
 * Writes generated lines through a C stream that SourceFile owns. Opening or creating returns
 * errno on failure, but first closes any earlier stream, and that close can throw like a failed
 * write or flush.
 */
#include "cforge/source_sink.h"

#include <cerrno>

#include "console/runtime_error.h"

namespace zelmir::cforge {

SourceFile::~SourceFile() {
  if (file_) std::fclose(file_);
}

int SourceFile::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "ab");
  return file_ ? 0 : errno;
}

int SourceFile::create(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ ? 0 : errno;
}

void SourceFile::writeLine(std::string_view line) {
  if (!file_) throw RuntimeError(52, __LINE__, "generated source file not open");
  const bool crlf = lineEnd_ == LineEnd::kCrLf;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      (crlf && std::putc('\r', file_) == EOF) || std::putc('\n', file_) == EOF)
    raiseFromErrno(errno ? errno : EIO, __LINE__, "generated source file");
}

void SourceFile::flush() {
  if (file_ && std::fflush(file_) != 0) raiseFromErrno(errno, __LINE__, "generated source file");
}

void SourceFile::close() {
  if (!file_) return;
  std::FILE* f = file_;
  // Cleared before fclose, which ends the stream even when it fails; otherwise the destructor
  // would close it again after the throw.
  file_ = nullptr;
  if (std::fclose(f) != 0) raiseFromErrno(errno, __LINE__, "generated source file");
}

}  // namespace zelmir::cforge
