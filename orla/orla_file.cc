#include "orla/orla_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>

#include "console/file_ops.h"
#include "orla/request_block.h"

namespace zelmir::orla {
namespace {

// A lock held by another process; any other failure takes the caller's code.
int16_t failure(int rc, int16_t otherwise) {
  // Extended result codes carry the primary code in the low byte, so they are masked before
  // comparing. SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xff = 5, which is SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? err::kLocked : otherwise;
}

// Runs one statement that returns no rows; SQLITE_OK or the failing code.
int run(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Reads one integer pragma; SQLITE_OK or the failing code.
int pragmaValue(sqlite3* db, const char* sql, int64_t& value) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int64(stmt, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      // A query without a row counts as zero, not as an error. On a real failure value keeps what
      // the caller put there.
      value = 0;
      rc = SQLITE_OK;
    }
  }
  // Finalizing a null statement does nothing, so this line also serves the path where preparing
  // failed.
  sqlite3_finalize(stmt);
  return rc;
}

sqlite3* openConnection(const std::string& path, int flags, int& rc) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a connection object even when opening fails, and it must be closed all
    // the same. Closing null is harmless.
    sqlite3_close(db);
    return nullptr;
  }
  // From here on a statement that meets another connection's lock retries for this long before it
  // reports SQLITE_BUSY, which failure() turns into kLocked.
  sqlite3_busy_timeout(db, kOrlaBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  // A file from elsewhere must not run code of its own schema.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return db;
}

// The key is bound without a copy: every statement is stepped, reset and
// cleared of its bindings before the binding call's caller moves on, so key
// must stay alive only until then (never a temporary).
void bindKey(sqlite3_stmt* stmt, int index, const std::string& key) {
  sqlite3_bind_blob(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}
// Passing a temporary becomes a compile error. Without this overload the const reference above
// would accept one and leave SQLite with a dangling pointer.
void bindKey(sqlite3_stmt*, int, std::string&&) = delete;

// The discriminator in the last two bytes of a "D" key, high byte first so
// that byte order is numeric order.
unsigned discriminator(const std::string& key) {
  // The key must have at least two bytes. The casts to unsigned char keep bytes from 0x80 up from
  // being sign-extended: 0x01 0x90 gives 256 + 144 = 400.
  const size_t n = key.size();
  return static_cast<unsigned>(static_cast<unsigned char>(key[n - 2])) << 8 |
         static_cast<unsigned char>(key[n - 1]);
}
// Takes the key by value, so the caller's key is unchanged. For d = 258 the last two bytes become
// 1 and 2, and d must fit in 16 bits.
std::string withDiscriminator(std::string key, unsigned d) {
  const size_t n = key.size();
  key[n - 2] = static_cast<char>(d >> 8);
  key[n - 1] = static_cast<char>(d & 0xff);
  return key;
}
// Compares everything except the two discriminator bytes, so both keys need at least two bytes.
bool sameSignificant(const std::string& a, const std::string& b) {
  return a.size() == b.size() && a.compare(0, a.size() - 2, b, 0, b.size() - 2) == 0;
}

}  // namespace

OrlaFile::~OrlaFile() {
  // A group still open when its file closes (a program leaving through an
  // error report) leaves nothing of itself.
  if (group_ != GroupKind::kNone && db_) run(db_, "ROLLBACK");
  for (sqlite3_stmt* s : {equal_, atLeast_, after_, before_, atMost_, first_, last_, insert_,
                          delete_, update_, begin_, beginRead_, commit_, rollback_})
    sqlite3_finalize(s);
  sqlite3_close(db_);
}

int16_t OrlaFile::create(const std::string& path, int keyLength, char dupFlag,
                         const std::string& mark, std::unique_ptr<OrlaFile>& out) {
  if (keyLength < 1 || keyLength > kKeyWidth) return err::kBadKeyLength;
  if (dupFlag == 'u') dupFlag = 'U';
  if (dupFlag == 'd') dupFlag = 'D';
  if (dupFlag != 'U' && dupFlag != 'D') return err::kBadDupFlag;
  // Two bytes of a "D" key are the discriminator; at least one must remain.
  if (dupFlag == 'D' && keyLength < 3) return err::kBadKeyLength;

  int rc = SQLITE_OK;
  std::unique_ptr<OrlaFile> file(new OrlaFile);
  file->db_ = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
  if (!file->db_) return err::kCreateFailed;
  sqlite3* db = file->db_;

  // Only an empty file or an ORLA file may be (re)created; anything else
  // stays untouched.
  int64_t appId = 0, tables = 0;
  rc = pragmaValue(db, "PRAGMA application_id", appId);
  if (rc != SQLITE_OK) return failure(rc, err::kCreateFailed);
  // Zero is the id of any SQLite database that never set one, so it does not prove the file is
  // empty. Only a schema without entries does, hence the count.
  if (appId != kOrlaApplicationId) {
    if (appId != 0) return err::kCreateFailed;
    rc = pragmaValue(db, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc != SQLITE_OK) return failure(rc, err::kCreateFailed);
    if (tables != 0) return err::kCreateFailed;
  }
  // SQLite cannot change into WAL mode inside a transaction, so this has to come before BEGIN.
  rc = run(db, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = run(db, "PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) return failure(rc, err::kCreateWriteError);

  // Takes the write lock at once. Dropping the old tables, creating the new ones, setting the
  // application id and writing the header then commit together or not at all, so a failure leaves
  // the previous content in place.
  rc = run(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return failure(rc, err::kCreateWriteError);
  {
    // An ORLA file is rebuilt whole, so a damaged one is repaired too.
    const std::string schema =
        "DROP TABLE IF EXISTS orla_entries; DROP TABLE IF EXISTS orla_header;"
        "CREATE TABLE orla_header(key_length INTEGER NOT NULL, dup_flag TEXT NOT NULL,"
        " mark BLOB NOT NULL);"
        "CREATE TABLE orla_entries(key BLOB PRIMARY KEY, record INTEGER NOT NULL)"
        " WITHOUT ROWID;"
        "PRAGMA application_id=" + std::to_string(kOrlaApplicationId);
    rc = run(db, schema.c_str());
  }
  if (rc == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "INSERT INTO orla_header VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      const char flag[2] = {dupFlag, '\0'};
      sqlite3_bind_int(stmt, 1, keyLength);
      sqlite3_bind_text(stmt, 2, flag, 1, SQLITE_TRANSIENT);
      sqlite3_bind_blob(stmt, 3, mark.data(), static_cast<int>(mark.size()), SQLITE_TRANSIENT);
      // Any result other than SQLITE_DONE is a failure, and its code is read from the connection
      // before the statement is finalized.
      rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    sqlite3_finalize(stmt);
  }
  if (rc == SQLITE_OK) rc = run(db, "COMMIT");
  if (rc != SQLITE_OK) {
    // The result of the rollback is ignored so that rc still holds the error that caused it.
    run(db, "ROLLBACK");
    return failure(rc, err::kCreateWriteError);
  }
  // keyLength_ must be set before any lookup, since readEntry checks each stored key against it.
  file->keyLength_ = keyLength;
  file->dupFlag_ = dupFlag;
  file->mark_ = mark;
  if (const int16_t e = file->prepareStatements(); e != err::kOk) return e;
  out = std::move(file);
  return err::kOk;
}

int16_t OrlaFile::open(const std::string& path, std::unique_ptr<OrlaFile>& out) {
  int rc = SQLITE_OK;
  std::unique_ptr<OrlaFile> file(new OrlaFile);
  file->db_ = openConnection(path, SQLITE_OPEN_READWRITE, rc);
  if (!file->db_) return failure(rc, err::kOpenFailed);
  sqlite3* db = file->db_;

  int64_t appId = 0;
  rc = pragmaValue(db, "PRAGMA application_id", appId);
  // SQLite reads the file lazily, so a file that is no database passes sqlite3_open_v2 and is
  // noticed only at this first read.
  if ((rc & 0xff) == SQLITE_NOTADB) return err::kNotOrlaFile;
  if ((rc & 0xff) == SQLITE_CANTOPEN) return err::kOpenFailed;
  if (rc != SQLITE_OK) return failure(rc, err::kOpenReadError);
  if (appId != kOrlaApplicationId) return err::kNotOrlaFile;

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key_length, dup_flag, mark FROM orla_header", -1, &stmt,
                          nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    const int primary = rc & 0xff;
    // SQLITE_ERROR while preparing this fixed query means that the table or one of its columns is
    // absent, which is treated as damage and not as a read failure.
    return primary == SQLITE_ERROR ? err::kCorruptHeader : failure(rc, err::kOpenReadError);
  }
  int rows = 0;
  int16_t result = err::kOk;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++rows;
    const int64_t length = sqlite3_column_int64(stmt, 0);
    const unsigned char* flag = sqlite3_column_text(stmt, 1);
    const int flagBytes = sqlite3_column_bytes(stmt, 1);
    const char* mark = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
    const int markBytes = sqlite3_column_bytes(stmt, 2);
    file->keyLength_ = static_cast<int>(length);
    // A missing flag or one that is not exactly one byte becomes '?', which the check below
    // rejects.
    file->dupFlag_ = flag && flagBytes == 1 ? static_cast<char>(flag[0]) : '?';
    // SQLite returns a null pointer for an empty blob, so an empty mark needs its own case.
    file->mark_.assign(mark ? mark : "", mark ? static_cast<size_t>(markBytes) : 0);
    // The test uses the 64-bit length, not the narrowed member. A stored 4294967306 would narrow
    // to 10 and look valid.
    if (length < 1 || length > kKeyWidth || (file->dupFlag_ != 'U' && file->dupFlag_ != 'D') ||
        (file->dupFlag_ == 'D' && length < 3))
      result = err::kCorruptHeader;
  }
  // A failed step outranks what the rows showed. After a complete read, there must have been
  // exactly one header row.
  if (rc != SQLITE_DONE) result = failure(rc, err::kOpenReadError);
  else if (rows != 1) result = err::kCorruptHeader;
  sqlite3_finalize(stmt);
  if (result != err::kOk) return result;
  // SQLite may fall back to read-only access when the file cannot be opened for writing, and then
  // there is nothing to sync.
  if (sqlite3_db_readonly(db, "main") == 0) {
    // Sync settings are per connection; the journal mode is in the file.
    run(db, "PRAGMA synchronous=FULL");
  }
  if (const int16_t e = file->prepareStatements(); e != err::kOk) return e;
  out = std::move(file);
  return err::kOk;
}

int16_t OrlaFile::prepareStatements() {
  const struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&equal_, "SELECT key, record FROM orla_entries WHERE key = ?1"},
      {&atLeast_, "SELECT key, record FROM orla_entries WHERE key >= ?1 ORDER BY key LIMIT 1"},
      {&after_, "SELECT key, record FROM orla_entries WHERE key > ?1 ORDER BY key LIMIT 1"},
      {&before_, "SELECT key, record FROM orla_entries WHERE key < ?1 ORDER BY key DESC LIMIT 1"},
      {&atMost_, "SELECT key, record FROM orla_entries WHERE key <= ?1 ORDER BY key DESC LIMIT 1"},
      {&first_, "SELECT key, record FROM orla_entries ORDER BY key LIMIT 1"},
      {&last_, "SELECT key, record FROM orla_entries ORDER BY key DESC LIMIT 1"},
      {&insert_, "INSERT INTO orla_entries(key, record) VALUES(?1, ?2)"},
      {&delete_, "DELETE FROM orla_entries WHERE key = ?1"},
      {&update_, "UPDATE orla_entries SET record = ?2 WHERE key = ?1"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&beginRead_, "BEGIN DEFERRED"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& s : statements) {
    const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) {
      // A header without its entries table is a damaged file.
      return (rc & 0xff) == SQLITE_ERROR ? err::kCorruptHeader : failure(rc, err::kOpenReadError);
    }
  }
  return err::kOk;
}

int16_t OrlaFile::readEntry(sqlite3_stmt* stmt, Entry& out) {
  const int rc = sqlite3_step(stmt);
  int16_t result = err::kOk;
  if (rc == SQLITE_ROW) {
    // A stored key of another type or length, or a record number outside
    // 16 bits, can only come from damage.
    const int64_t record = sqlite3_column_int64(stmt, 1);
    if (sqlite3_column_type(stmt, 0) != SQLITE_BLOB ||
        sqlite3_column_bytes(stmt, 0) != keyLength_ || record < INT16_MIN || record > INT16_MAX) {
      result = err::kReadError;
    } else {
      // The key is copied before the reset below, which invalidates SQLite's pointer to it. out is
      // written only in this branch, so other results leave it as it was.
      out.key.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                     static_cast<size_t>(keyLength_));
      out.record = static_cast<int16_t>(record);
    }
  } else if (rc == SQLITE_DONE) {
    result = err::kNotFound;
  } else {
    result = failure(rc, err::kReadError);
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return result;
}

int16_t OrlaFile::seek(Seek how, const std::string& key, Entry& out) {
  sqlite3_stmt* stmt = nullptr;
  switch (how) {
    case Seek::kEqual:
      // Stored equals are numbered from 1, so a zero discriminator sorts just before them. A
      // search from "AB" 0 0 lands on "AB" 0 1 if it exists, otherwise perhaps on "AC" 0 1, which
      // is not an equal and gives kNotFound. The local entry keeps out unchanged in that case.
      if (duplicates() && discriminator(key) == 0) {
        Entry found;
        bindKey(atLeast_, 1, key);
        const int16_t e = readEntry(atLeast_, found);
        if (e != err::kOk) return e;
        if (!sameSignificant(found.key, key)) return err::kNotFound;
        out = std::move(found);
        return err::kOk;
      }
      stmt = equal_;
      break;
    case Seek::kAtLeast: stmt = atLeast_; break;
    case Seek::kAfter: stmt = after_; break;
    case Seek::kBefore: stmt = before_; break;
    case Seek::kFirst: stmt = first_; break;
    case Seek::kLast: stmt = last_; break;
  }
  // The statements for the two ends have no parameter to bind.
  if (how != Seek::kFirst && how != Seek::kLast) bindKey(stmt, 1, key);
  return readEntry(stmt, out);
}

int16_t OrlaFile::exec(sqlite3_stmt* stmt) {
  // The code is kept before the reset, and the reset must follow even a failure so that the
  // statement can be run again.
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) return err::kOk;
  // The low byte covers all constraint variants: SQLITE_CONSTRAINT_PRIMARYKEY, 1555, gives 1555 &
  // 0xff = 19, which is SQLITE_CONSTRAINT.
  if ((rc & 0xff) == SQLITE_CONSTRAINT) return err::kDuplicateKey;
  return failure(rc, err::kWriteError);
}

int16_t OrlaFile::insertEntry(const std::string& key, int16_t record) {
  if (!duplicates()) {
    bindKey(insert_, 1, key);
    sqlite3_bind_int(insert_, 2, record);
    return exec(insert_);
  }
  Entry highest;
  // 0xffff is the highest possible discriminator, so the last entry at or below this key is the
  // highest equal, if there is one. With equals 1, 2 and 5 stored, it finds 5 and the new entry
  // gets 6; gaps left by deletions are not filled.
  const std::string lastEqual = withDiscriminator(key, 0xffff);
  bindKey(atMost_, 1, lastEqual);
  int16_t e = readEntry(atMost_, highest);
  unsigned next = 1;
  if (e == err::kOk && sameSignificant(highest.key, key)) {
    next = discriminator(highest.key) + 1;
    if (next > 0xffff) e = err::kTooManyLevels;
  } else if (e == err::kNotFound) {
    e = err::kOk;
  }
  if (e == err::kOk) {
    const std::string stored = withDiscriminator(key, next);
    bindKey(insert_, 1, stored);
    sqlite3_bind_int(insert_, 2, record);
    e = exec(insert_);
    if (e == err::kDuplicateKey) e = err::kWriteError;  // cannot happen: next is unused
  }
  // Callers of the adding methods see a failed lookup as a write failure.
  return e == err::kReadError ? err::kWriteError : e;
}

namespace {

// The answers of a change that leave the file as it was: the group goes on.
bool refusedOnly(int16_t e) {
  return e == err::kOk || e == err::kNotFound || e == err::kDuplicateKey ||
         e == err::kTooManyLevels || e == err::kDeleteNotFound;
}

}  // namespace

void OrlaFile::failGroup(int16_t code) {
  if (groupFault_ == err::kOk) exec(rollback_);
  groupFault_ = code;
}

int16_t OrlaFile::change(bool own, const std::function<int16_t()>& body) {
  if (group_ == GroupKind::kRead) return err::kWriteError;  // a snapshot takes no changes
  if (group_ == GroupKind::kWrite) {
    if (groupFault_ != err::kOk) return groupFault_;
    int16_t e = body();
    if (e == err::kReadError) e = err::kWriteError;
    if (!refusedOnly(e)) failGroup(e);
    return e;
  }
  if (!own) return body();
  if (const int16_t e = exec(begin_); e != err::kOk) return e == err::kLocked ? e : err::kWriteError;
  int16_t e = body();
  if (e == err::kOk) e = exec(commit_);
  if (e != err::kOk) {
    exec(rollback_);
    return e == err::kReadError ? err::kWriteError : e;
  }
  return err::kOk;
}

int16_t OrlaFile::add(const std::string& key, int16_t record) {
  // In a "D" file finding the highest equal and adding after it is one
  // transaction; a "U" add is one statement.
  return change(duplicates(), [&] { return insertEntry(key, record); });
}

int16_t OrlaFile::addAll(const std::vector<Entry>& entries, size_t& failed) {
  failed = entries.size();
  const bool grouped = group_ == GroupKind::kWrite;
  if (!grouped) {
    if (const int16_t e = beginGroup(); e != err::kOk) return e;
  }
  int16_t e = err::kOk;
  for (size_t i = 0; i < entries.size() && e == err::kOk; ++i) {
    e = add(entries[i].key, entries[i].record);
    if (e != err::kOk) failed = i;
  }
  if (grouped) return e;
  if (e != err::kOk) {
    rollBackGroup();
    commitGroup();
    return e;
  }
  return commitGroup();
}

int16_t OrlaFile::beginGroup() {
  if (group_ == GroupKind::kRead) return err::kWriteError;
  if (group_ == GroupKind::kWrite) {
    ++depth_;
    return err::kOk;
  }
  if (const int16_t e = exec(begin_); e != err::kOk) return e == err::kLocked ? e : err::kWriteError;
  group_ = GroupKind::kWrite;
  depth_ = 1;
  groupFault_ = err::kOk;
  return err::kOk;
}

int16_t OrlaFile::beginRead() {
  if (group_ != GroupKind::kNone) {
    ++depth_;
    return err::kOk;
  }
  if (const int16_t e = exec(beginRead_); e != err::kOk) return e == err::kLocked ? e : err::kReadError;
  group_ = GroupKind::kRead;
  depth_ = 1;
  groupFault_ = err::kOk;
  return err::kOk;
}

int16_t OrlaFile::commitGroup() {
  if (depth_ == 0) return err::kOk;
  if (--depth_ > 0) return group_ == GroupKind::kWrite ? groupFault_ : err::kOk;
  const GroupKind kind = group_;
  group_ = GroupKind::kNone;
  int16_t e = groupFault_;
  groupFault_ = err::kOk;
  if (kind == GroupKind::kRead) {
    exec(commit_);
    return err::kOk;
  }
  if (e != err::kOk) return e;  // rolled back when the fault came
  e = exec(commit_);
  if (e != err::kOk) {
    // A commit that fails (a full disk) may leave the transaction open.
    if (!sqlite3_get_autocommit(db_)) exec(rollback_);
    return e == err::kLocked ? e : err::kWriteError;
  }
  return err::kOk;
}

void OrlaFile::rollBackGroup() {
  if (group_ == GroupKind::kWrite && groupFault_ == err::kOk) failGroup(err::kWriteError);
}

int16_t OrlaFile::target(const std::string& key, int16_t record, Entry& out) {
  // A "U" key or a key with a non-zero discriminator names one entry exactly, and record is not
  // looked at.
  if (!duplicates() || discriminator(key) != 0) {
    bindKey(equal_, 1, key);
    return readEntry(equal_, out);
  }
  // The first of the equals (in order, so the oldest) with that record.
  std::string from = key;
  // Walks the equals upwards from the zero discriminator. With records 7, 9 and 9 stored under 1,
  // 2 and 3, asking for 9 returns number 2, and asking for 0 returns number 1. Each pass starts
  // strictly after the last key, so the walk ends at a different key or at the end of the table.
  for (;;) {
    Entry e;
    bindKey(after_, 1, from);
    const int16_t rc = readEntry(after_, e);
    if (rc != err::kOk) return rc;
    if (!sameSignificant(e.key, key)) return err::kNotFound;
    if (record == 0 || e.record == record) {
      out = std::move(e);
      return err::kOk;
    }
    from = e.key;
  }
}

int16_t OrlaFile::remove(const std::string& key, int16_t record) {
  return change(true, [&] {
    Entry found;
    int16_t e = target(key, record, found);
    if (e == err::kNotFound) e = err::kDeleteNotFound;
    if (e == err::kOk) {
      bindKey(delete_, 1, found.key);
      e = exec(delete_);
    }
    return e;
  });
}

int16_t OrlaFile::rewrite(const std::string& key, int16_t record) {
  return change(true, [&] {
    Entry found;
    int16_t e = target(key, 0, found);
    if (e == err::kOk) {
      bindKey(update_, 1, found.key);
      sqlite3_bind_int(update_, 2, record);
      e = exec(update_);
    }
    return e;
  });
}

std::array<std::string, 3> orlaCompanionFiles(const std::string& path) {
  return console::companionFiles(path);
}

int removeOrlaFile(const std::string& path) {
  // If the main file cannot be deleted, the companions are left alone, since a "-wal" file can
  // hold committed changes that the database still needs.
  if (std::remove(path.c_str()) != 0) return errno;
  for (const std::string& companion : orlaCompanionFiles(path)) std::remove(companion.c_str());
  return 0;
}

}  // namespace zelmir::orla
