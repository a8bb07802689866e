// One ORLA file on disk: a SQLite database marked by its application id,
// with a one-row header (key length, duplicate flag, mark text) and the
// entries in a WITHOUT ROWID table keyed by a BLOB, so that the table's
// order is the unsigned byte order over the full key length.
//
// Every add and delete is its own transaction in WAL mode with full sync,
// so a process killed (or a machine losing power) at any instant leaves a
// file that opens and holds every change that returned 0. Another process
// holding the file past a short busy timeout gives 27.
//
// A caller may group requests: between beginGroup() and commitGroup() every
// add and delete is part of one transaction, so a kill, a full disk or a
// store fault leaves the file as it was before the group or with all of it.
// A read group (beginRead) sees one state of the file for all its searches;
// in WAL mode it holds no writer up. Groups nest by count: only the
// outermost end commits, and a read group inside a write group is part of
// it.
//
// An OrlaFile is owned by the channel it is open on; it keeps no position
// (the service does). Keys passed in and returned are exactly keyLength()
// bytes. Not thread-safe, like the rest of the suite.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zelmir::orla {

class OrlaFile {
 public:
  struct Entry {
    std::string key;  // keyLength() bytes; in a "D" file the last two are the discriminator
    int16_t record = 0;
  };
  enum class Seek { kEqual, kAtLeast, kAfter, kBefore, kFirst, kLast };

  ~OrlaFile();
  OrlaFile(const OrlaFile&) = delete;
  OrlaFile& operator=(const OrlaFile&) = delete;

  // Creates an empty file, or empties an existing ORLA file in place.
  // Returns 0 and the open file in out; 6 bad key length (1..110, and at
  // least 3 for "D"), 20 bad flag, 11 when path cannot be created or holds
  // something that is not an ORLA file (it is left alone), 22 write failure,
  // 27 locked by another process.
  static int16_t create(const std::string& path, int keyLength, char dupFlag,
                        const std::string& mark, std::unique_ptr<OrlaFile>& out);
  // Opens an existing file. Returns 0 and the file; 24 cannot be opened
  // (absent, a directory ...), 5 not an ORLA file, 2 damaged header, 23
  // read failure, 27 locked by another process.
  static int16_t open(const std::string& path, std::unique_ptr<OrlaFile>& out);

  int keyLength() const { return keyLength_; }
  char dupFlag() const { return dupFlag_; }
  bool duplicates() const { return dupFlag_ == 'D'; }
  const std::string& mark() const { return mark_; }

  // Finds one entry: kEqual the entry equal to key (in a "D" file a key
  // whose discriminator is zero finds the first of its equals), kAtLeast
  // the first >= key, kAfter the first > key, kBefore the last < key,
  // kFirst / kLast the ends (key unused). Returns 0 and the entry, 4 when
  // there is none (out unchanged), 25 read failure, 27 locked.
  int16_t seek(Seek how, const std::string& key, Entry& out);
  // Adds (key, record). "U": 9 when the key is present (nothing changes).
  // "D": the last two bytes of key are replaced by a discriminator one
  // above the highest of its equals, so a new duplicate sorts after them;
  // 12 when 65535 equals exist. Also 26 write failure, 27 locked.
  int16_t add(const std::string& key, int16_t record);
  // Adds every entry as add() does, all in one transaction (one sync for a
  // whole new file). On a failure nothing is added: returns add()'s code
  // and sets `failed` to the index of the entry that failed (entries.size()
  // when the transaction itself failed).
  int16_t addAll(const std::vector<Entry>& entries, size_t& failed);
  // Deletes one entry. "U": the entry with key. "D": a key with a
  // discriminator deletes exactly that entry; with a zero discriminator the
  // first of its equals whose record number is record (any when record is
  // 0). Returns 0, 13 when there is no such entry, 26, 27.
  int16_t remove(const std::string& key, int16_t record);
  // Begins a write group (BEGIN IMMEDIATE: the file's write lock is taken
  // now, waiting out the busy timeout). Returns 0; 27 locked, 26 when the
  // group cannot begin or a read group is open (its snapshot cannot take
  // writes).
  int16_t beginGroup();
  // Begins a read group: every search until its end sees one state.
  // Returns 0, or 25 when it cannot begin. Inside a write group it only
  // counts.
  int16_t beginRead();
  // Ends the innermost group. At the outermost end a write group commits:
  // 0, or the code of the fault that ended it (the group's first store
  // fault, or the commit's own: 26, 27), and then nothing of it is in the
  // file. An inner end returns the group's fault so far (0 when none).
  // Ending a read group returns 0. Nothing open: 0.
  int16_t commitGroup();
  // Rolls the whole write group back now (inner groups too); the group
  // stays open by count until its ends, with every later change refused
  // with 26. A read group, or nothing open: nothing.
  void rollBackGroup();
  // True while a group of either kind is open.
  bool inGroup() const { return depth_ > 0; }

  // Function 15: sets the record number of the entry with key ("D": exactly
  // that entry, or with a zero discriminator the first of its equals).
  // Returns 0, 4 when there is no such entry, 26, 27.
  int16_t rewrite(const std::string& key, int16_t record);

 private:
  OrlaFile() = default;
  int16_t prepareStatements();
  int16_t readEntry(sqlite3_stmt* stmt, Entry& out);
  // The entry remove() and rewrite() act on; 0, 4, 25, 27.
  int16_t target(const std::string& key, int16_t record, Entry& out);
  int16_t exec(sqlite3_stmt* stmt);
  // add() without a transaction of its own.
  int16_t insertEntry(const std::string& key, int16_t record);
  // A change request's way in and out: outside a group it runs in a
  // transaction of its own when `own` is set; inside a write group it joins
  // it, and a store fault rolls the whole group back.
  int16_t change(bool own, const std::function<int16_t()>& body);
  // The group's fault: the transaction is rolled back and later changes
  // are refused with the code.
  void failGroup(int16_t code);

  enum class GroupKind { kNone, kWrite, kRead };
  GroupKind group_ = GroupKind::kNone;
  int depth_ = 0;
  int16_t groupFault_ = 0;  // the store fault that ended the write group

  sqlite3* db_ = nullptr;
  int keyLength_ = 0;
  char dupFlag_ = 'U';
  std::string mark_;
  sqlite3_stmt* equal_ = nullptr;
  sqlite3_stmt* atLeast_ = nullptr;
  sqlite3_stmt* after_ = nullptr;
  sqlite3_stmt* before_ = nullptr;
  sqlite3_stmt* atMost_ = nullptr;
  sqlite3_stmt* first_ = nullptr;
  sqlite3_stmt* last_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* beginRead_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

// The application id that marks an ORLA file ("ORLA").
constexpr int32_t kOrlaApplicationId = 0x4F524C41;
// Busy timeout before another process's lock gives 27.
constexpr int kOrlaBusyTimeoutMs = 1000;

// The companion files SQLite may keep beside an ORLA file ("-wal", "-shm",
// "-journal"); deleting or renaming the file must take them along.
std::array<std::string, 3> orlaCompanionFiles(const std::string& path);
// Deletes an ORLA file and its companions. Returns 0 or the errno of
// deleting the file itself (companions that do not exist are fine).
int removeOrlaFile(const std::string& path);

}  // namespace zelmir::orla
