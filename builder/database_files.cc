#include "builder/database_files.h"

#include <cerrno>
#include <cstring>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "builder/database_migration.h"
#include "builder/index_keys.h"
#include "console/file_hold.h"
#include "console/file_names.h"
#include "dictionary/keyed_file.h"

namespace zelmir::builder {

using dictionary::DbfField;
using dictionary::DbfStatus;
using dictionary::DbfStructure;

namespace {

// A channel of its own: the step runs inside tools that hold others.
constexpr int kSystemChannel = 5;
constexpr int kMaxFieldName = 10;
constexpr const char* kTemporaryFields = "TMPFLD";
constexpr int kMaxIndexes = 14;

bool isDatabase(const dictionary::FileRecord& f) {
  return f.type == dictionary::kDbaseFileType && f.name != kTemporaryFields;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string joinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory == "." || directory == "./") return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The dBASE letter and width of a type code; false for an unknown code.
bool dbaseType(const dictionary::FieldRecord& f, DbfField& out) {
  out.decimals = 0;
  out.width = f.width;
  if (f.type == "AN" || f.type == "NA" || f.type == "AO" || f.type == "CA") {
    out.letter = 'C';
  } else if (f.type == "NU") {
    out.letter = 'N';
    out.decimals = f.decimals;
  } else if (f.type == "DA") {
    out.letter = 'D', out.width = 8;
  } else if (f.type == "LG") {
    out.letter = 'L', out.width = 1;
  } else if (f.type == "MO") {
    out.letter = 'M', out.width = 10;
  } else {
    return false;
  }
  return true;
}

// Writes bytes to path, synced to the disk; "" when done.
std::string writeBytes(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return path + ": cannot be written (" + std::strerror(errno) + ")";
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = errno;
      ::close(fd);
      return path + ": cannot be written (" + std::strerror(err) + ")";
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) return path + ": cannot be written (" + std::strerror(errno) + ")";
  return "";
}

// What a database holds, for a message: "3 records".
std::string recordsText(const DbfStructure& s) {
  if (s.recordCount == 0) return "records its header does not count";
  return s.recordCount == 1 ? "1 record" : std::to_string(s.recordCount) + " records";
}

std::string shapeText(const std::vector<DbfField>& fields) {
  int length = 1;
  for (const DbfField& f : fields) length += f.width;
  return std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") + ", record length " +
         std::to_string(length);
}

std::string memoPathOf(const std::string& dbf) {
  return console::resolveFileName(dbf.substr(0, dbf.size() - 4) + ".DBT");
}

// Writes the memo file of the .DBF at path when there is none; "" when done.
std::string writeMissingMemo(const std::string& path, DatabaseOutcome& outcome) {
  const std::string memo = memoPathOf(path);
  if (console::fileExists(memo)) return "";
  const std::string error = console::replaceHeldFile(memo, [&](const std::string& beside) {
    if (console::fileExists(memo)) return memo + ": appeared while it was written; left as it is";
    return writeBytes(beside, dictionary::dbtEmptyFile());
  });
  if (error.empty()) outcome.memoWritten = true;
  return error;
}

// Writes the .DBF at path (and a missing .DBT beside it) for one file.
// existed: whether a .DBF stood at path when it was looked at; it must
// still hold no records when it is replaced.
void writeDatabase(const std::string& path, const std::vector<DbfField>& fields, bool existed,
                   const dictionary::DbfDate& updated, DatabaseOutcome& outcome) {
  if (dictionary::dbfHasMemo(fields)) {
    const std::string error = writeMissingMemo(path, outcome);
    if (!error.empty()) {
      outcome.action = DatabaseAction::kFailed;
      outcome.message = error;
      return;
    }
  }
  const std::string error = console::replaceHeldFile(path, [&](const std::string& beside) -> std::string {
    // Looked at again under the hold: what another program did meanwhile counts.
    DbfStructure now;
    const DbfStatus status = dictionary::readDbfStructure(path, now);
    if (!existed && status != DbfStatus::kNotFound) return path + ": appeared while it was written; left as it is";
    if (existed && (status != DbfStatus::kOk || now.holdsRecords))
      return path + ": changed while it was written; left as it is";
    return writeBytes(beside, dictionary::dbfEmptyFile(fields, updated));
  });
  if (!error.empty()) {
    outcome.action = DatabaseAction::kFailed;
    outcome.message = error;
    return;
  }
  outcome.action = existed ? DatabaseAction::kReplaced : DatabaseAction::kWritten;
  outcome.message = path + ": " + (existed ? "replaced, " : "written, ") + shapeText(fields);
  if (outcome.memoWritten) outcome.message += ", with its memo file";
}

// The bytes of a file; false when it cannot be read (or not held in memory).
bool readBytes(const std::string& path, std::string& out) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    out = s.str();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Makes the directory's entries (a rename, a link) survive a crash.
void syncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The plan, or why there is none; a file too large for the memory is one
// reason among others, never the end of the run.
std::string planWithin(const std::string& bytes, const std::vector<DbfField>& fields, const dictionary::DbfDate& updated,
                       MigrationPlan& plan) {
  try {
    return planMigration(bytes, fields, updated, plan);
  } catch (const std::bad_alloc&) {
    return "too large to migrate in the memory there is";
  }
}

std::string lossText(size_t losses) {
  return losses == 1 ? "1 value" : std::to_string(losses) + " values";
}

// The old file kept beside as <path>.OLD: a hard link to it, put in place
// in one step over the .OLD of an earlier migration.
std::string keepOld(const std::string& path) {
  const std::string old = path + ".OLD";
  const std::string next = old + ".new";
  ::unlink(next.c_str());
  if (::link(path.c_str(), next.c_str()) != 0 || ::rename(next.c_str(), old.c_str()) != 0) {
    const int err = errno;
    ::unlink(next.c_str());
    return old + ": cannot be made (" + std::strerror(err) + ")";
  }
  return "";
}

// A copy of the memo file as <memo>.OLD, written beside and renamed.
std::string copyMemo(const std::string& memo) {
  std::string bytes;
  if (!readBytes(memo, bytes)) return memo + ": cannot be read";
  const std::string old = memo + ".OLD";
  const std::string next = old + ".new";
  std::string error = writeBytes(next, bytes);
  if (error.empty() && ::rename(next.c_str(), old.c_str()) != 0)
    error = old + ": cannot be made (" + std::strerror(errno) + ")";
  if (!error.empty()) ::unlink(next.c_str());
  return error;
}

// Removes the index files of a database file: the built program's open
// procedure builds them again over the new records.
std::string removeIndexes(const std::string& directory, const std::string& file) {
  for (int n = 1; n <= kMaxIndexes; ++n)
    for (bool clipper : {true, false}) {
      const std::string index = console::resolveFileName(joinPath(directory, indexFileName(file, n, clipper)));
      if (console::fileExists(index) && ::unlink(index.c_str()) != 0)
        return index + ": cannot be removed (" + std::strerror(errno) + ")";
    }
  return "";
}

std::string changesText(const std::vector<std::string>& changes) {
  std::string text;
  for (const std::string& c : changes) text += (text.empty() ? "" : ", ") + c;
  return text;
}

// Rewrites the file at path into fields, under the hold of the old file.
void migrateDatabase(const DatabaseFilesOptions& options, const DbfStructure& old,
                     const std::vector<DbfField>& fields, DatabaseOutcome& outcome) {
  const std::string& path = outcome.path;
  const std::string memo = memoPathOf(path);
  const bool oldMemo = dictionary::dbfHasMemo(old.fields);
  if (oldMemo && !console::fileExists(memo)) {
    outcome.action = DatabaseAction::kKept;
    outcome.message = path + ": holds " + recordsText(old) + " but its memo file is missing; left as it is";
    return;
  }
  if (dictionary::dbfHasMemo(fields) && !oldMemo) {
    const std::string error = writeMissingMemo(path, outcome);
    if (!error.empty()) {
      outcome.action = DatabaseAction::kFailed;
      outcome.message = error;
      return;
    }
  }
  bool refused = false;
  MigrationPlan plan;
  const std::string error = console::replaceHeldFile(path, [&](const std::string& beside) -> std::string {
    // Planned again under the hold: what another program did meanwhile counts.
    std::string bytes;
    if (!readBytes(path, bytes)) return path + ": cannot be read";
    const std::string problem = planWithin(bytes, fields, options.updated, plan);
    if (!problem.empty()) return path + ": cannot be read as a database (" + problem + "); left as it is";
    if (!plan.losses.empty() && !options.allowLoss) {
      refused = true;
      return path + ": changed while it was migrated; left as it is";
    }
    std::string step = oldMemo ? copyMemo(memo) : "";
    if (step.empty()) step = removeIndexes(options.directory, outcome.file);
    if (step.empty()) step = keepOld(path);
    if (step.empty()) step = writeBytes(beside, plan.bytes);
    return step;
  });
  outcome.changes = plan.changes;
  outcome.losses = plan.losses;
  outcome.records = plan.records;
  if (!error.empty()) {
    outcome.action = refused ? DatabaseAction::kRefused : DatabaseAction::kFailed;
    outcome.message = error;
    return;
  }
  syncDirectoryOf(path);
  outcome.action = DatabaseAction::kMigrated;
  outcome.message = path + ": migrated, " + recordsText(old) + " (" + changesText(plan.changes) + "); the old file is " +
                    path + ".OLD";
  if (!plan.losses.empty()) outcome.message += "; " + lossText(plan.losses.size()) + " lost";
  if (outcome.memoWritten) outcome.message += "; its memo file written";
}

// A file in another structure that holds records: left, refused or
// migrated.
void recordsInAnotherStructure(const DatabaseFilesOptions& options, const DbfStructure& old,
                               const std::vector<DbfField>& fields, DatabaseOutcome& outcome) {
  const std::string& path = outcome.path;
  std::string bytes;
  MigrationPlan plan;
  std::string problem = readBytes(path, bytes) ? planWithin(bytes, fields, options.updated, plan) : "it cannot be read";
  outcome.changes = plan.changes;
  outcome.losses = plan.losses;
  outcome.records = plan.records;
  if (!problem.empty()) {
    outcome.action = options.replace || options.migrate ? DatabaseAction::kRefused : DatabaseAction::kKept;
    outcome.message = path + ": cannot be read as a database (" + problem + "); left as it is";
    return;
  }
  if (!options.migrate) {
    outcome.action = options.replace ? DatabaseAction::kRefused : DatabaseAction::kKept;
    outcome.message = path + ": holds " + recordsText(old) + " in another structure (" + changesText(plan.changes) +
                      "); left as it is (--migrate carries them into the new structure)";
    return;
  }
  if (!plan.losses.empty() && !options.allowLoss) {
    outcome.action = DatabaseAction::kRefused;
    outcome.message = path + ": migrating would lose " + lossText(plan.losses.size()) +
                      "; left as it is (--allow-loss migrates it all the same)";
    return;
  }
  if (options.planOnly) {
    outcome.action = DatabaseAction::kMigrated;
    outcome.planned = true;
    outcome.message = path + ": would be migrated, " + recordsText(old) + " (" + changesText(plan.changes) + ")";
    if (!plan.losses.empty()) outcome.message += "; " + lossText(plan.losses.size()) + " would be lost";
    return;
  }
  migrateDatabase(options, old, fields, outcome);
}

DatabaseOutcome makeOne(const DatabaseFilesOptions& options, const SystemDatabases& system,
                        const std::string& file) {
  DatabaseOutcome outcome;
  outcome.file = file;
  outcome.path = console::resolveFileName(joinPath(options.directory, file + ".DBF"));
  std::vector<DbfField> fields;
  const std::string problem = databaseFields(system, file, fields);
  if (!problem.empty()) {
    outcome.message = file + ": " + problem + "; no database written";
    return outcome;
  }
  DbfStructure old;
  const DbfStatus status = dictionary::readDbfStructure(outcome.path, old);
  if (status == DbfStatus::kNotFound && !console::fileExists(outcome.path)) {
    if (options.planOnly) {
      outcome.action = DatabaseAction::kWritten;
      outcome.planned = true;
      outcome.message = outcome.path + ": would be written, " + shapeText(fields);
      return outcome;
    }
    writeDatabase(outcome.path, fields, false, options.updated, outcome);
    return outcome;
  }
  if (status != DbfStatus::kOk) {
    // Whatever it is, it may be someone's data.
    outcome.action = options.replace ? DatabaseAction::kRefused : DatabaseAction::kKept;
    outcome.message = outcome.path + ": cannot be read as a database (" + dictionary::dbfStatusMessage(status) +
                      "); left as it is";
    return outcome;
  }
  if (dictionary::sameDbfFields(old.fields, fields)) {
    outcome.action = DatabaseAction::kUpToDate;
    outcome.message = outcome.path + ": up to date";
    if (dictionary::dbfHasMemo(fields) && !console::fileExists(memoPathOf(outcome.path))) {
      if (old.holdsRecords) {
        // Its memos are lost already; an empty memo file would hide that.
        outcome.action = DatabaseAction::kKept;
        outcome.message = outcome.path + ": holds " + recordsText(old) +
                          " but its memo file is missing; left as it is";
        return outcome;
      }
      // A database without records loses nothing by a new memo file.
      if (options.planOnly) {
        outcome.planned = true;
        outcome.message += "; its memo file would be written";
        return outcome;
      }
      const std::string error = writeMissingMemo(outcome.path, outcome);
      if (!error.empty()) {
        outcome.action = DatabaseAction::kFailed;
        outcome.message = error;
        return outcome;
      }
      outcome.message += "; its memo file written";
    }
    return outcome;
  }
  if (old.holdsRecords) {
    recordsInAnotherStructure(options, old, fields, outcome);
    return outcome;
  }
  if (!options.replace && !options.migrate) {
    outcome.action = DatabaseAction::kKept;
    outcome.message = outcome.path + ": has another structure and no records; left as it is (--replace or --migrate overwrites it)";
    return outcome;
  }
  if (options.planOnly) {
    outcome.action = DatabaseAction::kReplaced;
    outcome.planned = true;
    outcome.message = outcome.path + ": would be replaced, " + shapeText(fields);
    return outcome;
  }
  writeDatabase(outcome.path, fields, true, options.updated, outcome);
  return outcome;
}

}  // namespace

std::string readSystemDatabases(const std::string& path, SystemDatabases& out) {
  if (!console::fileExists(path)) return path + ": no such system file";
  dictionary::KeyedFile system(kSystemChannel);
  int fault = 0;
  system.setFaultHandler([&fault](int code) { fault = code; });
  if (!system.open(console::resolveFileName(path))) return path + ": cannot be opened as a system file";
  SystemDatabases result;
  std::string key;
  for (bool more = system.first("B", key); more && fault == 0; more = system.next(key)) {
    if (key[0] > 'D') break;
    dictionary::FileRecord f;
    dictionary::FieldRecord c;
    dictionary::MembershipRecord d;
    if (dictionary::decode(key, f)) result.files.push_back(f);
    else if (dictionary::decode(key, c)) result.fields.push_back(c);
    else if (dictionary::decode(key, d)) result.members.push_back(d);
  }
  system.close();
  if (fault != 0) return path + ": fails to read (ORLA error " + std::to_string(fault) + ")";
  out = std::move(result);
  return "";
}

std::string databaseFields(const SystemDatabases& system, const std::string& file, std::vector<DbfField>& out) {
  out.clear();
  std::set<std::string> names;
  for (const dictionary::MembershipRecord& member : system.members) {
    if (member.file != file) continue;
    const dictionary::FieldRecord* definition = nullptr;
    for (const dictionary::FieldRecord& f : system.fields)
      if (f.file == file && f.name == member.field) definition = &f;
    if (!definition) return "field " + member.field + " has no definition";
    DbfField base;
    base.name = upper(definition->name);
    if (!dbaseType(*definition, base)) return "field " + member.field + " has the type code \"" + definition->type + "\"";
    std::vector<DbfField> columns;
    if (definition->array == 'Y') {
      if (definition->elements < 1) return "field " + member.field + " is an array of no elements";
      for (int e = 1; e <= definition->elements; ++e) {
        DbfField element = base;
        element.name = base.name + std::to_string(e);
        columns.push_back(element);
      }
    } else {
      columns.push_back(base);
    }
    for (const DbfField& c : columns) {
      if (c.name.size() > kMaxFieldName) return "field " + c.name + " is longer than 10 characters";
      if (!names.insert(c.name).second) return "field " + c.name + " stands twice";
      out.push_back(c);
    }
  }
  return dictionary::dbfFieldsProblem(out);
}

std::string makeDatabaseFiles(const DatabaseFilesOptions& options, std::vector<DatabaseOutcome>& outcomes) {
  SystemDatabases system;
  std::string error = readSystemDatabases(options.systemFile, system);
  if (!error.empty()) return error;
  std::vector<std::string> chosen;
  if (options.files.empty()) {
    for (const dictionary::FileRecord& f : system.files)
      if (isDatabase(f)) chosen.push_back(f.name);
  } else {
    for (const std::string& name : options.files) {
      const dictionary::FileRecord* found = nullptr;
      for (const dictionary::FileRecord& f : system.files)
        if (console::sameNameIgnoringCase(f.name, name)) found = &f;
      if (!found) return name + ": not a file of the system";
      if (!isDatabase(*found)) return found->name + ": not a database file (it has no .DBF)";
      chosen.push_back(found->name);
    }
  }
  for (const std::string& file : chosen) outcomes.push_back(makeOne(options, system, file));
  return "";
}

bool dbfDateOf(const std::string& workingDate, dictionary::DbfDate& out) {
  if (workingDate.size() != 10 || workingDate[2] != '/' || workingDate[5] != '/') return false;
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(workingDate[i]))) return false;
  const int day = std::stoi(workingDate.substr(0, 2)), month = std::stoi(workingDate.substr(3, 2));
  const int year = std::stoi(workingDate.substr(6));
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 2155) return false;
  out = {year, month, day};
  return true;
}

bool leftUndone(DatabaseAction action) {
  return action == DatabaseAction::kKept || action == DatabaseAction::kRefused || action == DatabaseAction::kFailed;
}

}  // namespace zelmir::builder
