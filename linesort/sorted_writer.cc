#include "linesort/sorted_writer.h"

#include "linesort/mapped_input_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "linesort/line_table.h"
#include "linesort/parallel.h"

namespace zelmir::linesort {

namespace {

constexpr char kEndOfFile = 26;
constexpr size_t kLinesPerShare = 1 << 12;   // lines one worker gathers per round, at least
constexpr size_t kMaxLinesPerShare = 1 << 15;
constexpr size_t kDirectLine = 1 << 16;      // longer lines are written from the input itself
constexpr size_t kPrefetchAhead = 16;        // lines whose first bytes are fetched ahead
constexpr size_t kRoundsWanted = 16;

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The end of line a last line without one is given: that of the line before it.
std::string endOfLastLine(const char* text, size_t size) {
  if (size == 0 || text[size - 1] == '\n') return "";
  const void* nl = ::memrchr(text, '\n', size);
  if (!nl) return "\n";
  size_t at = static_cast<size_t>(static_cast<const char*>(nl) - text);
  return at > 0 && text[at - 1] == '\r' ? "\r\n" : "\n";
}

// The bytes one worker gathered: copies of short lines in its own buffer,
// long ones left where they are in the input.
class Share {
 public:
  void gather(const char* text, size_t size, const uint64_t* starts, size_t count,
              const std::string& lastEnd, size_t averageLine) {
    buffer_.clear();
    pieces_.clear();
    copied_ = 0;
    // Room for lines of the input's average length and some more, so that
    // the buffer seldom grows (and never to twice what it holds).
    buffer_.reserve(count * (averageLine + averageLine / 4 + 1));
    for (size_t i = 0; i < count; ++i) {
      // Lines lie scattered over the input: asking for the next ones early
      // lets their cache misses overlap.
      if (i + kPrefetchAhead < count) __builtin_prefetch(text + starts[i + kPrefetchAhead] + kKeyLength);
      const size_t from = starts[i] + kKeyLength;
      const void* nl = std::memchr(text + from, '\n', size - from);
      const size_t to = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text) + 1 : size;
      if (to - from >= kDirectLine) {
        closeCopy();
        pieces_.push_back({text + from, to - from, false});
      } else {
        buffer_.append(text + from, to - from);
      }
      if (!nl) buffer_.append(lastEnd);
    }
    closeCopy();
  }
  bool writeTo(int fd) const {
    for (const Piece& p : pieces_)
      if (!writeAll(fd, p.copied ? buffer_.data() + p.at : p.data, p.size)) return false;
    return true;
  }

 private:
  struct Piece {
    const char* data;  // in the input, when not copied
    size_t size;
    bool copied;
    size_t at = 0;  // in buffer_, when copied
  };
  void closeCopy() {
    if (buffer_.size() > copied_) pieces_.push_back({nullptr, buffer_.size() - copied_, true, copied_});
    copied_ = buffer_.size();
  }
  std::string buffer_;
  std::vector<Piece> pieces_;
  size_t copied_ = 0;
};

// Gatherers, started once, fill the shares of one round while the calling
// thread writes those of the round before; two sets of shares take turns.
WriteStatus writeLines(int fd, const char* text, size_t size, const LineStarts& starts) {
  const std::string lastEnd = endOfLastLine(text, size);
  const size_t lines = starts.size();
  const size_t averageLine = lines ? size / lines : 0;
  const size_t workers = workersFor(lines, kLinesPerShare);
  // Larger inputs take larger shares, so that rounds (each a hand-over
  // between threads) stay few, and the shares' memory stays small.
  const size_t perRound =
      workers * std::clamp(lines / (workers * kRoundsWanted), kLinesPerShare, kMaxLinesPerShare);
  const size_t rounds = (lines + perRound - 1) / perRound;
  std::vector<Share> sets[2] = {std::vector<Share>(workers), std::vector<Share>(workers)};
  auto gatherShare = [&](size_t round, size_t w) {
    const size_t first = round * perRound, count = std::min(lines - first, perRound);
    const size_t from = shareStart(count, w, workers), to = shareStart(count, w + 1, workers);
    sets[round % 2][w].gather(text, size, starts.data() + first + from, to - from, lastEnd,
                              averageLine);
  };

  auto tryGather = [&](size_t round, size_t w) {
    try {
      gatherShare(round, w);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  };

  std::mutex mutex;
  std::condition_variable changed;
  size_t written = 0;                        // rounds written out
  std::vector<size_t> gathered(workers, 0);  // rounds each gatherer has done
  bool stop = false;                         // a write failed, or memory ran out
  bool outOfMemory = false;
  auto gatherer = [&](size_t w) {
    for (size_t round = 0; round < rounds; ++round) {
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || round < written + 2; });
        if (stop) return;
      }
      const bool gatheredOk = tryGather(round, w);
      {
        std::lock_guard lock(mutex);
        gathered[w] = round + 1;
        if (!gatheredOk) stop = outOfMemory = true;
      }
      changed.notify_all();
      if (!gatheredOk) return;
    }
  };
  // A gatherer that cannot be started has its shares gathered by the
  // writing thread, in turn.
  std::vector<std::thread> threads;
  std::vector<size_t> unstarted;
  for (size_t w = 0; w < workers; ++w) {
    try {
      threads.emplace_back(gatherer, w);
    } catch (const std::system_error&) {
      unstarted.push_back(w);
      gathered[w] = rounds;
    }
  }
  bool ok = true;
  for (size_t round = 0; round < rounds && ok; ++round) {
    for (size_t w : unstarted) {
      if (!tryGather(round, w)) {
        std::lock_guard lock(mutex);
        stop = outOfMemory = true;
      }
    }
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] {
        return outOfMemory ||
               std::all_of(gathered.begin(), gathered.end(), [round](size_t g) { return g > round; });
      });
      if (outOfMemory) break;
    }
    for (const Share& share : sets[round % 2]) ok = ok && share.writeTo(fd);
    {
      std::lock_guard lock(mutex);
      written = round + 1;
      stop = !ok;
    }
    changed.notify_all();
  }
  {
    std::lock_guard lock(mutex);
    stop = stop || !ok;
  }
  changed.notify_all();
  for (auto& t : threads) t.join();
  if (outOfMemory) return WriteStatus::kOutOfMemory;
  return ok && writeAll(fd, &kEndOfFile, 1) ? WriteStatus::kOk : WriteStatus::kWriteError;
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

WriteStatus writeSorted(const char* text, size_t size, const LineStarts& starts,
                        const std::string& outputPath, bool replacesInput) {
  if (!replacesInput) {
    int fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return WriteStatus::kCannotCreate;
    WriteStatus status = writeLines(fd, text, size, starts);
    if (::close(fd) != 0 && status == WriteStatus::kOk) status = WriteStatus::kWriteError;
    return status;
  }

  // Sorting a file onto itself: write beside it, then rename over it.
  std::string temp = directoryOf(outputPath) + "/.linesort-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return WriteStatus::kCannotCreate;
  setPendingOutput(temp);
  struct stat st {};
  if (::stat(outputPath.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  WriteStatus status = writeLines(fd, text, size, starts);
  bool ok = status == WriteStatus::kOk;
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), outputPath.c_str()) == 0;
  setPendingOutput("");
  if (!ok) {
    ::unlink(temp.c_str());
    return status == WriteStatus::kOk ? WriteStatus::kWriteError : status;
  }
  return WriteStatus::kOk;
}

}  // namespace zelmir::linesort
