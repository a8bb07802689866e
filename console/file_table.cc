/*
 * Keeps open files in one process-wide table by number and does the reading, writing and locking
 * of fixed-length records. FileOpen builds an entry on its own and puts it in the table when every
 * step has worked; the other functions look it up by number, and FileClose takes it out again.
 * Text files work through their reader or writer, record files directly through a descriptor. The
 * first use of the table registers FileCloseAll with the program-wide closing.
 */
#include "console/file_table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "console/console.h"
#include "console/file_names.h"
#include "console/runtime_error.h"

namespace zelmir::console {

namespace {

// What is set tells the kind: input, output, or a record length above 0. Destroying the entry
// closes the descriptor, and with it goes a whole-file lock.
struct OpenFile {
  std::unique_ptr<TextFileReader> input;
  std::unique_ptr<TextFileWriter> output;
  int fd = -1;  // record files, and the lock of shared text files
  // Stays 0 for text files; the record functions refuse a number by this.
  int recordLength = 0;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

struct FileTable {
  std::map<int, std::unique_ptr<OpenFile>> files;
  std::function<void()> keyedCloseHook;
};

FileTable& table() {
  static FileTable* instance = [] {
    auto* t = new FileTable;  // lives to the end: closers may run at exit
    registerCloser([] { FileCloseAll(); });
    return t;
  }();
  return *instance;
}

// The pointer holds until that number is closed.
OpenFile* find(int fileNumber) {
  auto& files = table().files;
  auto it = files.find(fileNumber);
  return it == files.end() ? nullptr : it->second.get();
}

// The whole-file lock of a shared opening, or 0 for none.
int lockFor(int lockMode) {
  switch (lockMode) {
    case 1: case 3: return LOCK_EX;
    case 2: return LOCK_SH;
    default: return 0;
  }
}

// LOCK_NB makes a taken lock fail at once instead of waiting. Lock 0 succeeds without a call.
bool takeLock(int fd, int lock) { return lock == 0 || flock(fd, lock | LOCK_NB) == 0; }

// Locks or frees the bytes of one record: record 3 of length 16 starts at 32 and runs for 16.
// F_SETLK answers at once when another process is in the way.
bool recordLock(int fileNumber, long record, short type) {
  OpenFile* f = find(fileNumber);
  if (!f || f->recordLength == 0 || record < 1) return false;
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(record - 1) * f->recordLength;
  range.l_len = f->recordLength;
  return fcntl(f->fd, F_SETLK, &range) == 0;
}

}  // namespace

void FileOpen(const std::string& name, int fileNumber, const std::string& mode, int recordLen,
              const std::string& shared, int lockMode, int& result) {
  result = 0;
  // Checked before the disk is touched, so a refused number neither creates nor empties a file.
  if (fileNumber < 1 || fileNumber > kMaxFileNumber || find(fileNumber) || name.empty()) return;
  const bool isShared = shared == "Y";
  const int lock = isShared ? lockFor(lockMode) : 0;
  const std::string path = resolveFileName(name);
  // Held here until the end; each early return destroys it and so closes a descriptor already
  // opened.
  auto file = std::make_unique<OpenFile>();
  try {
    if (mode == "I") {
      struct stat info;
      if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
      if (lock) {
        // This descriptor serves the lock alone, as the reader is given the path and not the
        // descriptor.
        file->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file->fd < 0 || !takeLock(file->fd, lock)) return;
      }
      file->input = std::make_unique<TextFileReader>(path);
    } else if (mode == "O") {
      if (lock) {
        // Lock before emptying, so that a file in use is left as it is.
        file->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (file->fd < 0 || !takeLock(file->fd, lock)) return;
      }
      file->output = std::make_unique<TextFileWriter>(path);
    } else {
      // Must not be 0, which would mark the entry as no record file; a negative length becomes 128
      // too.
      file->recordLength = recordLen > 0 ? recordLen : 128;
      file->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (file->fd < 0 || !takeLock(file->fd, lock)) return;
    }
  } catch (const RuntimeError&) {
    return;
  }
  table().files[fileNumber] = std::move(file);
  result = 1;
}

void FileClose(int fileNumber, const std::string& keyedFlag) {
  FileTable& t = table();
  // Runs before the lookup, so the hook is called even when the number is not open.
  if (keyedFlag == "Y" && t.keyedCloseHook) t.keyedCloseHook();
  auto it = t.files.find(fileNumber);
  if (it == t.files.end()) return;
  // Taken out of the table first, so the number is free whatever the writer does. The entry lives
  // to the end of the function, so a lock is held until the writer has closed.
  std::unique_ptr<OpenFile> file = std::move(it->second);
  t.files.erase(it);
  if (file->output) {
    try {
      file->output->close();
    } catch (const RuntimeError&) {
      // Closing never raises; a failed last write is lost as on the original.
    }
  }
}

void FileCloseAll() {
  // Each FileClose removes its entry, so the loop starts again from the first one until none is
  // left. The flag "N" leaves the hook out.
  FileTable& t = table();
  while (!t.files.empty()) FileClose(t.files.begin()->first, "N");
}

// Passing nullptr removes the hook.
void setKeyedCloseHook(std::function<void()> hook) { table().keyedCloseHook = std::move(hook); }

// The table keeps ownership, so the reader must not be used after its number is closed.
TextFileReader* inputFile(int fileNumber) {
  OpenFile* f = find(fileNumber);
  return f ? f->input.get() : nullptr;
}

TextFileWriter* outputFile(int fileNumber) {
  OpenFile* f = find(fileNumber);
  return f ? f->output.get() : nullptr;
}

int recordLength(int fileNumber) {
  OpenFile* f = find(fileNumber);
  return f ? f->recordLength : 0;
}

bool readRecord(int fileNumber, long record, std::string& bytes) {
  OpenFile* f = find(fileNumber);
  if (!f || f->recordLength == 0 || record < 1) return false;
  std::string buffer(static_cast<size_t>(f->recordLength), '\0');
  // Record 2 of length 4 starts at byte 4. The cast comes first, so the product is worked out in
  // off_t.
  off_t at = static_cast<off_t>(record - 1) * f->recordLength;
  size_t done = 0;
  while (done < buffer.size()) {
    // pread may give fewer bytes than asked, so the loop goes on from what it has.
    ssize_t n = pread(f->fd, buffer.data() + done, buffer.size() - done, at + static_cast<off_t>(done));
    if (n < 0) return false;
    if (n == 0) break;  // past the end: the rest stays code 0
    done += static_cast<size_t>(n);
  }
  // Reached only without a read error, so a failed call leaves the caller's string as it was.
  bytes = std::move(buffer);
  return true;
}

bool writeRecord(int fileNumber, long record, const std::string& bytes) {
  OpenFile* f = find(fileNumber);
  if (!f || f->recordLength == 0 || record < 1) return false;
  // With length 4, "abcdef" becomes "abcd", and "x" gets three bytes of code 0, so neighbouring
  // records are not touched.
  std::string buffer = bytes.substr(0, static_cast<size_t>(f->recordLength));
  buffer.resize(static_cast<size_t>(f->recordLength), '\0');
  off_t at = static_cast<off_t>(record - 1) * f->recordLength;
  size_t done = 0;
  while (done < buffer.size()) {
    ssize_t n = pwrite(f->fd, buffer.data() + done, buffer.size() - done, at + static_cast<off_t>(done));
    // Writing nothing counts as failure too, since the loop would not move on.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A write lock shuts out other processes' locks on the record, of either type.
bool lockRecord(int fileNumber, long record) { return recordLock(fileNumber, record, F_WRLCK); }
bool unlockRecord(int fileNumber, long record) { return recordLock(fileNumber, record, F_UNLCK); }

}  // namespace zelmir::console
