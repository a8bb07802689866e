#include "linesort/input_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "linesort/mapped_input_guard.h"
#include "linesort/parallel.h"

namespace zelmir::linesort {

namespace {

constexpr char kEndOfFile = 26;
constexpr size_t kBytesPerSearcher = 4 << 20;

// Reads the whole file; the size from fstat is a hint only (pipes, growing files).
bool readAll(int fd, size_t sizeHint, std::string& out) {
  out.resize(sizeHint > 0 ? sizeHint + 1 : 1 << 16);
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

// Where the first byte 26 of text is (size when there is none), searched in
// parts on several cores for a large text.
size_t endOfText(const char* text, size_t size) {
  const size_t searchers = workersFor(size, kBytesPerSearcher);
  std::vector<size_t> found(searchers, size);
  inParallel(searchers, [&](size_t w) {
    size_t from = shareStart(size, w, searchers), to = shareStart(size, w + 1, searchers);
    if (const void* at = std::memchr(text + from, kEndOfFile, to - from))
      found[w] = static_cast<size_t>(static_cast<const char*>(at) - text);
  });
  for (size_t at : found)
    if (at < size) return at;
  return size;
}

}  // namespace

InputText::~InputText() {
  if (map_) ::munmap(map_, mapSize_);
}

ReadStatus InputText::open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadStatus::kCannotOpen;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return ReadStatus::kCannotOpen;
  }
  const bool regular = S_ISREG(st.st_mode) && st.st_size > 0;
  if (regular) {
    guardMappedInput();
    void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      map_ = map;
      mapSize_ = static_cast<size_t>(st.st_size);
      ::close(fd);
      data_ = static_cast<const char*>(map_);
      size_ = endOfText(data_, mapSize_);
      return ReadStatus::kOk;
    }
  }
  // Not a regular file, or one that cannot be mapped: read it.
  bool ok = readAll(fd, regular ? static_cast<size_t>(st.st_size) : 0, buffer_);
  ::close(fd);
  if (!ok) return ReadStatus::kReadError;
  data_ = buffer_.data();
  size_ = endOfText(data_, buffer_.size());
  return ReadStatus::kOk;
}

void InputText::setAside() {
  if (map_) ::madvise(map_, mapSize_, MADV_DONTNEED);
}

}  // namespace zelmir::linesort
