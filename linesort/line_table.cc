#include "linesort/line_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zelmir::linesort {

namespace {

constexpr char kEndOfFile = 26;

// Reads the whole file; the size from fstat is a hint only (pipes, growing files).
bool readAll(int fd, std::string& out) {
  struct stat st {};
  size_t capacity = 1 << 16;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    capacity = static_cast<size_t>(st.st_size) + 1;
  out.resize(capacity);
  size_t used = 0;
  for (;;) {
    if (used == out.size()) out.resize(out.size() * 2);
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return true;
}

}  // namespace

bool indexLines(LineTable& table, size_t* badLine) {
  const std::string& text = table.text;
  table.starts.clear();
  // Count first, so the index is allocated once at its exact size.
  table.starts.reserve(std::count(text.begin(), text.end(), '\n') + 2);
  size_t pos = 0;
  while (pos < text.size()) {
    table.starts.push_back(pos);
    const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
    size_t end = nl ? static_cast<const char*>(nl) - text.data() + 1 : text.size();
    size_t content = end - pos;
    if (nl) {
      --content;
      if (content > 0 && text[end - 2] == '\r') --content;
    }
    if (content < kKeyLength) {
      if (badLine) *badLine = table.starts.size();
      return false;
    }
    pos = end;
  }
  table.starts.push_back(text.size());
  return true;
}

ReadStatus readLineTable(const std::string& path, LineTable& table, size_t* badLine) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadStatus::kCannotOpen;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return ReadStatus::kCannotOpen;
  }
  bool ok = readAll(fd, table.text);
  ::close(fd);
  if (!ok) return ReadStatus::kReadError;
  if (size_t eof = table.text.find(kEndOfFile); eof != std::string::npos) table.text.resize(eof);
  return indexLines(table, badLine) ? ReadStatus::kOk : ReadStatus::kShortLine;
}

}  // namespace zelmir::linesort
