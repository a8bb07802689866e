#include "dictmt/import_records.h"

#include <optional>
#include <set>

#include "dictionary/record_fields.h"
#include "dictmt/dictmt.h"
#include "dictmt/field_rules.h"

namespace zelmir::dictmt {

using dictionary::FieldRecord;
using dictionary::FileRecord;
using dictionary::SystemFile;

namespace {

constexpr int kMaxRecordLength = 32767;

// A key of source with the file name at position p (10 characters) replaced.
std::string withFile(std::string key, int p, const std::string& file) {
  dictionary::putText(key, p, dictionary::kFileNameWidth, file);
  return key;
}

// The target's file record, written before its fields and grown with each.
class TargetRecord {
 public:
  TargetRecord(SystemFile& system, const std::string& t, const std::string& description)
      : system_(system) {
    if (t == kTempFile) return;
    // A file record is its whole key: one of another description would
    // stand beside it.
    FileRecord existing;
    if (system_.readFile(t, existing)) return;
    record_ = FileRecord{t, description, dictionary::kDbaseFileType, 0, '\0', ""};
    record_.key = dictionary::encode(record_);
    kept_ = system_.tryAdd(record_.key);
  }
  bool roomFor(int length) const { return record_.recordLength + length <= kMaxRecordLength; }
  // Grows the record by a field of the file, each field once.
  void grow(const std::string& field, int length) {
    if (!kept_ || length == 0 || !counted_.insert(field).second) return;
    FileRecord now = record_;
    now.recordLength += length;
    system_.writeFile(&record_, now);
    record_ = now;
    record_.key = dictionary::encode(now);
  }

 private:
  SystemFile& system_;
  FileRecord record_;
  bool kept_ = false;
  std::set<std::string> counted_;
};

// Adds the membership and the definition of a field of t, then grows the
// record by the definition t has now (the one that was there stays).
void addField(SystemFile& target, TargetRecord& record, const std::string& t,
              const std::string& name, const std::string& definition, const ImportDisplay& show) {
  FieldRecord incoming;
  dictionary::decode(definition, incoming);
  if (!record.roomFor(fieldLength(incoming))) {
    show.skipped("FIELD " + name + " LEFT OUT: RECORD LENGTH ABOVE 32767");
    return;
  }
  show.field(name);
  target.tryAdd(dictionary::membershipKey(t, name));
  // The definition is its whole key: another one of the same field would
  // stand beside the definition there is, which stays.
  FieldRecord stored;
  if (!target.readField(name, t, stored)) {
    target.tryAdd(definition);
    if (!target.readField(name, t, stored)) return;
  }
  record.grow(name, fieldLength(stored));
}

// The field type of a database type letter, its width and decimals.
struct DbfType {
  const char* code;
  bool keepsDecimals;
  std::optional<int> width;  // a fixed width, else the database's
};

std::optional<DbfType> dbfType(char letter) {
  switch (letter) {
    case 'C': return DbfType{"AN", false, {}};
    case 'N': return DbfType{"NU", true, {}};
    case 'D': return DbfType{"DA", false, {}};
    case 'L': return DbfType{"LG", false, {}};
    case 'M': return DbfType{"MO", false, 10};
    default: return std::nullopt;
  }
}

}  // namespace

void importFile(SystemFile& source, SystemFile& target, const std::string& f,
                const std::string& t, const std::string& description, const ImportDisplay& show) {
  // "TMPFLD" has no index keys and no record length of its own; a file
  // made from its fields gets its file record all the same.
  const bool fieldsOnly = f == kTempFile || t == kTempFile;
  // Read before anything is added: source and target may be one channel.
  std::vector<std::string> definitions;
  for (const dictionary::MembershipRecord& member : source.members(f)) {
    FieldRecord field;
    if (source.readField(member.field, f, field)) definitions.push_back(field.key);
  }
  dictionary::IndexSet indexes;
  if (!fieldsOnly) source.loadIndexes(f, indexes);

  TargetRecord record(target, t, description);
  for (const std::string& key : definitions) {
    FieldRecord field;
    dictionary::decode(key, field);
    addField(target, record, t, field.name, withFile(key, 12, t), show);
  }
  if (fieldsOnly) return;
  show.field("INDEX");
  dictionary::IndexSet there;
  target.loadIndexes(t, there);
  for (int i = 0; i < dictionary::kMaxIndexes; ++i)
    if (!indexes[i].construction.empty() && there[i].construction.empty())
      target.tryAdd(withFile(indexes[i].key, 2, t));
}

void importSystem(SystemFile& source, SystemFile& target, const ImportDisplay& show) {
  std::vector<FileRecord> files;
  FileRecord file;
  for (bool ok = source.firstFile(file); ok; ok = source.nextFile(file)) files.push_back(file);
  for (const FileRecord& f : files) {
    FileRecord existing;
    if (f.name != kTempFile && target.readFile(f.name, existing)) continue;
    show.target(f);
    importFile(source, target, f.name, f.name, f.description, show);
  }
}

void importDatabase(const dictionary::DbfStructure& dbf, SystemFile& target, const std::string& t,
                    const std::string& description, const ImportDisplay& show) {
  TargetRecord record(target, t, description);
  for (const dictionary::DbfField& d : dbf.fields) {
    const std::optional<DbfType> type = dbfType(d.letter);
    if (d.name.empty()) {
      show.skipped("A FIELD WITHOUT A NAME IS LEFT OUT");
      continue;
    }
    if (!type) {
      show.skipped("FIELD " + d.name + " LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE " +
                   std::string(1, d.letter));
      continue;
    }
    // Some writers keep the case a name was given in; the dictionary's
    // names are upper case (the field prompt and the statement check
    // upper-case what they look up).
    std::string name = d.name;
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (show.reserved && show.reserved(name) && show.warned)
      show.warned("WARNING! - Field " + name + " is a reserved word and would clash in generated code");
    FieldRecord field;
    field.name = name;
    field.file = t;
    field.type = type->code;
    field.width = type->width.value_or(d.width);
    field.decimals = type->keepsDecimals ? d.decimals : 0;
    field.rightJustify = 'N';
    field.fill = '\0';
    field.array = 'N';
    field.elements = 0;
    std::string key = dictionary::encode(field);
    dictionary::putByte(key, 56, d.width);  // the width as the database had it
    key[56] = '\0';                         // no value class
    addField(target, record, t, name, key, show);
  }
}

}  // namespace zelmir::dictmt
