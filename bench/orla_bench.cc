// The service's add ("SA"), exact search ("SK") and full scan ("SG", then
// "SN" to the end) over 100,000 keys of 110 bytes, against the same work
// done with SQLite prepared statements on the same kind of file (WAL, full
// sync, one transaction per add) and against a std::map in memory, the
// limit. Each benchmark is one pass over all the keys; items per second is
// operations per second.
//
// Files go to $ORLA_BENCH_DIR (default: the current directory). On a disk
// every add waits for its sync; on tmpfs (/dev/shm) the figures show the
// cost of the work itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orla/orla_file.h"
#include "orla/request_block.h"
#include "orla/service.h"

namespace {

using namespace zelmir::orla;

// Puts the same 100,000 keys through the service, through SQLite directly and through a std::map,
// so that each operation has a figure for all three. The keys are built once and shared. The add
// benchmarks start each pass from an empty store, with file set-up kept off the clock, while the
// service and SQLite look-ups and scans read one filled file that is built on first use. Each pass
// checks its results and marks the benchmark as failed when an operation fails or a scan comes up
// short.
constexpr int kKeys = 100000;

std::string benchDir() {
  // An unset and an empty variable both mean the current directory. The slash is added here, so
  // callers append a bare file name.
  const char* dir = std::getenv("ORLA_BENCH_DIR");
  return dir && *dir ? std::string(dir) + "/" : std::string("./");
}

// Keys of 110 bytes in a scattered order: a shared prefix, then a number.
const std::vector<std::string>& keys() {
  // Built by the first caller and kept until the program ends, so later calls cost next to nothing
  // and statements may hold pointers into the strings.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> k;
    for (long i = 0; i < kKeys; ++i) {
      // 7919 shares no factor with 100000, so the products modulo kKeys hit every number from 0 to
      // 99999 exactly once: the keys are scattered yet distinct. Key 1 is CUSTOMER7919, and key 13
      // is CUSTOMER2947, because 13 * 7919 = 102947.
      std::string key = "CUSTOMER" + std::to_string(i * 7919 % kKeys);
      // Padding with zero bytes gives each key the full width, which the SQLite benchmarks rely on
      // when they bind and read kKeyWidth bytes.
      key.resize(kKeyWidth, '\0');
      k.push_back(std::move(key));
    }
    return k;
  }();
  return all;
}

// Sends one call through the service and returns its error code, 0 meaning success to the callers.
// The same block r has to be passed from create or open to close, since it carries the file name
// and stays in use between calls; only the function, channel, key and record number are set again
// here.
int16_t request(OrlaRequest& r, int16_t function, const std::string& key = "") {
  r.functionCode = function;
  r.channel = 1;
  setKey(r.keyIn, key);
  r.recordIn = 1;
  OrlaService(r);
  return r.errorCode;
}

// A file holding every key, built once through the service.
const std::string& filledFile() {
  static const std::string path = [] {
    const std::string p = benchDir() + "orla-bench-filled";
    // Clears what an earlier run left, so the create starts afresh. The finished file is not
    // deleted at the end of the program.
    removeOrlaFile(p);
    OrlaRequest r;
    setFileName(r, p);
    r.keyLength = kKeyWidth;
    r.dupFlag = 'U';
    request(r, fn::kCreate);
    for (const auto& k : keys()) request(r, fn::kAdd, k);
    // Closed before the path is handed out, so each benchmark opens the file for itself. They ask
    // for the path before their timing loop, which keeps the building out of the figures.
    request(r, fn::kClose);
    return p;
  }();
  return path;
}

sqlite3* openDirect(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_busy_timeout(db, kOrlaBusyTimeoutMs);
  // The synchronous setting belongs to the connection and not to the file, so it has to be given
  // on each open. WAL mode, by contrast, is stored in the database.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return db;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  // The length -1 reads the text up to its terminating null. The persistent flag tells SQLite that
  // the statement will be kept and reused many times.
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return s;
}

void BM_ServiceAdd(benchmark::State& state) {
  const std::string path = benchDir() + "orla-bench-add";
  for (auto _ : state) {
    // Deleting and creating the file is set-up, so the clock stands still until the first add.
    state.PauseTiming();
    removeOrlaFile(path);
    OrlaRequest r;
    setFileName(r, path);
    r.keyLength = kKeyWidth;
    r.dupFlag = 'U';
    request(r, fn::kCreate);
    state.ResumeTiming();
    for (const auto& k : keys())
      if (request(r, fn::kAdd, k) != 0) state.SkipWithError("add failed");
    // The close is not counted, so the figure covers the adds alone.
    state.PauseTiming();
    request(r, fn::kClose);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  removeOrlaFile(path);
}

// What `orla load` does with a new file: every key in one transaction.
void BM_FileAddAllInOneTransaction(benchmark::State& state) {
  const std::string path = benchDir() + "orla-bench-add-all";
  std::vector<OrlaFile::Entry> entries;
  // The list is made once, outside the loop, so copying the keys is not timed.
  for (const auto& k : keys()) entries.push_back({k, 1});
  for (auto _ : state) {
    state.PauseTiming();
    removeOrlaFile(path);
    std::unique_ptr<OrlaFile> file;
    if (OrlaFile::create(path, kKeyWidth, 'U', "", file) != 0) state.SkipWithError("create failed");
    state.ResumeTiming();
    size_t failed = 0;
    // The null check covers a create that failed: the error is already noted and there is no file
    // to add to.
    if (file && file->addAll(entries, failed) != 0) state.SkipWithError("add failed");
    // Here the clock is running, so releasing the file counts towards the time, unlike the close
    // in BM_ServiceAdd.
    file.reset();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  removeOrlaFile(path);
}
BENCHMARK(BM_FileAddAllInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_SqliteAdd(benchmark::State& state) {
  const std::string path = benchDir() + "orla-bench-sqlite-add";
  for (auto _ : state) {
    state.PauseTiming();
    removeOrlaFile(path);
    sqlite3* db = openDirect(path);
    // WITHOUT ROWID keeps the record number in the primary key's own tree, so an insert updates
    // one tree instead of a table and a separate index.
    sqlite3_exec(db, "CREATE TABLE e(key BLOB PRIMARY KEY, record INTEGER NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = prepare(db, "INSERT INTO e(key, record) VALUES(?1, ?2)");
    state.ResumeTiming();
    for (const auto& k : keys()) {
      // SQLITE_STATIC makes SQLite use the bytes in place without a copy. That holds because the
      // strings from keys() outlive the statement.
      sqlite3_bind_blob(insert, 1, k.data(), kKeyWidth, SQLITE_STATIC);
      sqlite3_bind_int(insert, 2, 1);
      // No transaction is opened around the loop, so each insert commits by itself, as each add of
      // the service does.
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      // A statement that has been stepped must be reset before new values can be bound to it.
      sqlite3_reset(insert);
    }
    state.PauseTiming();
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  removeOrlaFile(path);
}

void BM_MapAdd(benchmark::State& state) {
  for (auto _ : state) {
    // The map lives inside the loop, so each pass starts empty and the time includes freeing its
    // nodes.
    std::map<std::string, int16_t> m;
    for (const auto& k : keys())
      if (!m.emplace(k, 1).second) state.SkipWithError("add failed");
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_ServiceFind(benchmark::State& state) {
  OrlaRequest r;
  setFileName(r, filledFile());
  request(r, fn::kOpen);
  for (auto _ : state)
    for (const auto& k : keys())
      if (request(r, fn::kFindKey, k) != 0) state.SkipWithError("not found");
  request(r, fn::kClose);
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_SqliteFind(benchmark::State& state) {
  sqlite3* db = openDirect(filledFile());
  // Reads the table inside the service's own file, so both find benchmarks search the same data.
  sqlite3_stmt* find = prepare(db, "SELECT key, record FROM orla_entries WHERE key = ?1");
  std::string out;
  for (auto _ : state) {
    for (const auto& k : keys()) {
      sqlite3_bind_blob(find, 1, k.data(), kKeyWidth, SQLITE_STATIC);
      if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("not found");
      // The column pointer is valid only until the statement is stepped or reset, so the key is
      // copied out before the reset below.
      out.assign(static_cast<const char*>(sqlite3_column_blob(find, 0)), kKeyWidth);
      benchmark::DoNotOptimize(sqlite3_column_int(find, 1));
      sqlite3_reset(find);
    }
  }
  sqlite3_finalize(find);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_MapFind(benchmark::State& state) {
  std::map<std::string, int16_t> m;
  for (const auto& k : keys()) m.emplace(k, 1);
  for (auto _ : state)
    for (const auto& k : keys()) {
      auto it = m.find(k);
      if (it == m.end()) state.SkipWithError("not found");
      benchmark::DoNotOptimize(it->second);
    }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_ServiceScan(benchmark::State& state) {
  OrlaRequest r;
  setFileName(r, filledFile());
  request(r, fn::kOpen);
  for (auto _ : state) {
    int n = 0;
    // The first request searches with an empty key and the later ones ask for the next entry. The
    // loop ends at the first nonzero code, whatever its cause, so the count below tells a full
    // scan from one that broke off.
    for (int16_t f = fn::kSearch; request(r, f, "") == 0; f = fn::kNext) ++n;
    if (n != kKeys) state.SkipWithError("scan short");
  }
  request(r, fn::kClose);
  state.SetItemsProcessed(state.iterations() * kKeys);
}

// The same steps as the service: each step a search for the key after the last.
void BM_SqliteScanStepwise(benchmark::State& state) {
  sqlite3* db = openDirect(filledFile());
  sqlite3_stmt* atLeast =
      prepare(db, "SELECT key, record FROM orla_entries WHERE key >= ?1 ORDER BY key LIMIT 1");
  sqlite3_stmt* after =
      prepare(db, "SELECT key, record FROM orla_entries WHERE key > ?1 ORDER BY key LIMIT 1");
  // A key of zero bytes sorts before all the stored ones, so the first search with >= lands on the
  // first entry.
  const std::string zero(kKeyWidth, '\0');
  for (auto _ : state) {
    std::string position = zero;
    sqlite3_stmt* s = atLeast;
    int n = 0;
    for (;;) {
      // SQLite has to take its own copy here, because position is overwritten below while it is
      // still bound.
      sqlite3_bind_blob(s, 1, position.data(), kKeyWidth, SQLITE_TRANSIENT);
      if (sqlite3_step(s) != SQLITE_ROW) break;
      position.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), kKeyWidth);
      benchmark::DoNotOptimize(sqlite3_column_int(s, 1));
      sqlite3_reset(s);
      // From the second step on the comparison is strict; with >= each search would find the same
      // key again.
      s = after;
      ++n;
    }
    // The search that found no row left the loop without a reset, and the next pass binds to that
    // statement again.
    sqlite3_reset(s);
    if (n != kKeys) state.SkipWithError("scan short");
  }
  sqlite3_finalize(atLeast);
  sqlite3_finalize(after);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kKeys);
}

// One statement stepping through the table: what a cursor held across
// requests would cost (the service holds none between requests).
void BM_SqliteScanCursor(benchmark::State& state) {
  sqlite3* db = openDirect(filledFile());
  sqlite3_stmt* all = prepare(db, "SELECT key, record FROM orla_entries ORDER BY key");
  std::string out;
  for (auto _ : state) {
    int n = 0;
    while (sqlite3_step(all) == SQLITE_ROW) {
      out.assign(static_cast<const char*>(sqlite3_column_blob(all, 0)), kKeyWidth);
      benchmark::DoNotOptimize(sqlite3_column_int(all, 1));
      ++n;
    }
    // Rewinds the statement so that the next pass starts at the first key again.
    sqlite3_reset(all);
    if (n != kKeys) state.SkipWithError("scan short");
  }
  sqlite3_finalize(all);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_MapScan(benchmark::State& state) {
  std::map<std::string, int16_t> m;
  for (const auto& k : keys()) m.emplace(k, 1);
  for (auto _ : state) {
    int n = 0;
    for (const auto& [k, v] : m) {
      benchmark::DoNotOptimize(v);
      ++n;
    }
    if (n != kKeys) state.SkipWithError("scan short");
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

// The two adds that commit key by key run a single pass, since each pass may wait for 100,000
// syncs. The others leave the number of passes to the library.
BENCHMARK(BM_ServiceAdd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteAdd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteScanStepwise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteScanCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapScan)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which also takes the library's own options, such as --benchmark_filter to run a
// selection.
BENCHMARK_MAIN();
