#include "linesort/sorted_writer.h"

#include "linesort/line_order.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zelmir::linesort {

namespace {

constexpr char kEndOfFile = 26;
constexpr size_t kBatch = 4096;

class BufferedFile {
 public:
  explicit BufferedFile(int fd) : fd_(fd) { buffer_.reserve(kSize); }
  bool append(const char* data, size_t size) {
    if (buffer_.size() + size > kSize && !flush()) return false;
    if (size > kSize) return writeAll(data, size);
    buffer_.append(data, size);
    return true;
  }
  bool flush() {
    bool ok = writeAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
  }

 private:
  static constexpr size_t kSize = 1 << 16;
  bool writeAll(const char* data, size_t size) {
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  int fd_;
  std::string buffer_;
};

bool writeLines(int fd, const LineTable& table) {
  BufferedFile out(fd);
  bool ok = true;
  // Lines are copied a batch at a time: a tight loop over scattered lines
  // lets their cache misses overlap, which the merge between them would not.
  std::vector<uint32_t> batch;
  batch.reserve(kBatch);
  auto flushBatch = [&] {
    for (uint32_t i : batch)
      ok = ok && out.append(table.line(i) + kKeyLength, table.lineLength(i) - kKeyLength);
    batch.clear();
  };
  forEachInOrder(table, [&](uint32_t i) {
    batch.push_back(i);
    if (batch.size() == kBatch) flushBatch();
  });
  flushBatch();
  return ok && out.append(&kEndOfFile, 1) && out.flush();
}

std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

WriteStatus writeSorted(const LineTable& table, const std::string& outputPath, bool replacesInput) {
  if (!replacesInput) {
    int fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return WriteStatus::kCannotCreate;
    bool ok = writeLines(fd, table);
    ok = (::close(fd) == 0) && ok;
    return ok ? WriteStatus::kOk : WriteStatus::kWriteError;
  }

  // Sorting a file onto itself: write beside it, then rename over it.
  std::string temp = directoryOf(outputPath) + "/.linesort-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return WriteStatus::kCannotCreate;
  struct stat st {};
  if (::stat(outputPath.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  bool ok = writeLines(fd, table);
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), outputPath.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return WriteStatus::kWriteError;
  }
  return WriteStatus::kOk;
}

}  // namespace zelmir::linesort
