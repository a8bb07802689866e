#include "dictmt/import_records.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "console/cp437.h"
#include "dictionary/clean_text.h"
#include "dictionary/definition_rules.h"
#include "dictionary/record_fields.h"
#include "dictmt/dictmt.h"
#include "dictmt/field_rules.h"
#include "orla/isam_group.h"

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

// The most fields a dBASE file has (dBASE IV; dBASE III has 128).
constexpr size_t kMaxDatabaseFields = 255;

// The field type of a database type letter, its width and decimals.
struct DbfType {
  const char* code;
  bool keepsDecimals;
  std::optional<int> width;  // a fixed width, else the database's
};

std::optional<DbfType> dbfType(char letter, dictionary::DbfFamily family) {
  switch (letter) {
    case 'C': return DbfType{"AN", false, {}};
    case 'N': return DbfType{"NU", true, {}};
    case 'D': return DbfType{"DA", false, {}};
    case 'L': return DbfType{"LG", false, {}};
    case 'M': return DbfType{"MO", false, 10};
    // A number stored as text, as N is: dBASE IV, 7 and the FoxPro tables.
    case 'F':
      if (family != dictionary::DbfFamily::kDbase3) return DbfType{"NU", true, {}};
      return std::nullopt;
    default: return std::nullopt;
  }
}

// What the later writers' types hold, for the message that leaves them out.
std::string typeMeaning(char letter, dictionary::DbfFamily family) {
  using dictionary::DbfFamily;
  switch (letter) {
    case 'G': return "GENERAL (OLE)";
    case 'P': return "PICTURE";
    case 'Y': return "CURRENCY";
    case 'T': return "DATE AND TIME";
    case 'B': return family == DbfFamily::kVisualFoxPro ? "DOUBLE" : "BINARY";
    case 'I': return "INTEGER";
    case 'V': return "VARIABLE TEXT";
    case 'Q': return "VARIABLE BINARY";
    case 'W': return "BLOB";
    case '@': return "TIMESTAMP";
    case '+': return "AUTOINCREMENT";
    case 'O': return "DOUBLE";
    case '0': return "NULL FLAGS";
  }
  return "";
}

// A name as the screen can show it: characters of code page 437 as they
// are (a UTF-8 name as its characters), others as <U+041F>, bytes that are
// neither as <xNN>.
std::string readableName(const std::string& name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t pos = 0; pos < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[pos]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++pos;
      continue;
    }
    size_t at = pos;
    char32_t u = 0;
    uint8_t byte = 0;
    if (c >= 0x80 && console::decodeUtf8(name, at, u)) {
      pos = at;
      if (console::unicodeToCp437(u, byte) && byte >= 0x80) {
        out += static_cast<char>(byte);
      } else {
        out += "<U+";
        for (int shift = u > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 15];
        out += ">";
      }
      continue;
    }
    out += std::string("<x") + hex[c >> 4] + hex[c & 15] + ">";
    ++pos;
  }
  return out;
}

// The field's type and width as the database gives them: "C 12", "N 9.2".
std::string shapeOf(const dictionary::DbfField& d) {
  std::string text = std::string(1, d.letter) + " " + std::to_string(d.width);
  if (d.decimals > 0 && (d.letter == 'N' || d.letter == 'F')) text += "." + std::to_string(d.decimals);
  return text;
}

// A database field as it is imported: its definition, or why it is left out.
struct PlannedField {
  std::string name;
  std::string leftOut;  // the message; "" when it is imported
  FieldRecord field;
  int databaseWidth = 0;
};

std::vector<PlannedField> planFields(const dictionary::DbfStructure& dbf, const std::string& t,
                                     const ImportDisplay& show) {
  const dictionary::DbfFamily family = dictionary::dbfFamily(dbf.version);
  std::vector<PlannedField> plan;
  std::map<std::string, std::string> taken;  // name: its shape
  for (const dictionary::DbfField& d : dbf.fields) {
    PlannedField p;
    p.databaseWidth = d.width;
    const std::optional<DbfType> type = dbfType(d.letter, family);
    const std::string shown = readableName(d.name);
    // Some writers keep the case a name was given in; the dictionary's
    // names are upper case (the field prompt and the statement check
    // upper-case what they look up).
    std::string name = d.name;
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    p.name = name;
    const int width = type ? type->width.value_or(d.width) : 0;
    if (d.name.empty()) {
      p.leftOut = "A FIELD WITHOUT A NAME IS LEFT OUT";
    } else if (!type) {
      const std::string meaning = typeMeaning(d.letter, family);
      p.leftOut = "FIELD " + shown + " LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE " +
                  dictionary::withoutControlBytes(std::string(1, d.letter)) +
                  (meaning.empty() ? "" : " (" + meaning + ")");
    } else if (!dictionary::checkName(name, 10).empty()) {
      // A name no field prompt takes ("A.B", "1A") could be named by no
      // statement, key or screen, nor written back by the definition writer.
      p.leftOut = "FIELD " + readableName(name) + " LEFT OUT: A NAME IS A TO Z, 0 TO 9 AND _, AT MOST 10, "
                  "NO DIGIT FIRST";
    } else if (width == 0) {
      p.leftOut = "FIELD " + name + " LEFT OUT: ITS WIDTH IS 0";
    } else if (taken.count(name)) {
      p.leftOut = "FIELD " + name + " (" + shapeOf(d) + ") LEFT OUT: A SECOND FIELD OF THE NAME; THE FIRST (" +
                  taken[name] + ") IS KEPT";
    } else if (taken.size() == kMaxDatabaseFields) {
      p.leftOut = "FIELD " + name + " LEFT OUT: A DATABASE HOLDS AT MOST 255 FIELDS";
    }
    if (p.leftOut.empty()) {
      taken[name] = shapeOf(d);
      if (show.reserved && show.reserved(name) && show.warned)
        show.warned("WARNING! - Field " + name + " is a reserved word and would clash in generated code");
      p.field.name = name;
      p.field.file = t;
      p.field.type = type->code;
      p.field.width = width;
      p.field.decimals = type->keepsDecimals ? d.decimals : 0;
      p.field.rightJustify = 'N';
      p.field.fill = '\0';
      p.field.array = 'N';
      p.field.elements = 0;
    }
    plan.push_back(std::move(p));
  }
  return plan;
}

}  // namespace

void importFile(SystemFile& source, SystemFile& target, const std::string& f,
                const std::string& t, const std::string& description, const ImportDisplay& show) {
  // "TMPFLD" has no index keys and no record length of its own; a file
  // made from its fields gets its file record all the same.
  const bool fieldsOnly = f == kTempFile || t == kTempFile;
  // The file is imported whole or not at all.
  orla::IsamAction action(target.channel());
  // Read before anything is added (source and target may be one channel),
  // as one state of the source.
  std::vector<std::string> definitions;
  dictionary::IndexSet indexes;
  {
    orla::IsamGroup snapshot(source.channel(), orla::IsamGroup::Kind::kRead);
    for (const dictionary::MembershipRecord& member : source.members(f)) {
      FieldRecord field;
      if (source.readField(member.field, f, field)) definitions.push_back(field.key);
    }
    if (!fieldsOnly) source.loadIndexes(f, indexes);
  }

  TargetRecord record(target, t, description);
  for (const std::string& key : definitions) {
    FieldRecord field;
    dictionary::decode(key, field);
    addField(target, record, t, field.name, withFile(key, 12, t), show);
  }
  if (!fieldsOnly) {
    show.field("INDEX");
    dictionary::IndexSet there;
    target.loadIndexes(t, there);
    for (int i = 0; i < dictionary::kMaxIndexes; ++i)
      if (!indexes[i].construction.empty() && there[i].construction.empty())
        target.tryAdd(withFile(indexes[i].key, 2, t));
  }
  action.finish();
}

void importSystem(SystemFile& source, SystemFile& target, const ImportDisplay& show) {
  // One state of the source for the whole import, even while another
  // program saves into it; each file goes into the target whole.
  std::optional<orla::IsamGroup> snapshot;
  if (source.channel() != target.channel())
    snapshot.emplace(source.channel(), orla::IsamGroup::Kind::kRead);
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
  if (dictionary::dbfFamily(dbf.version) == dictionary::DbfFamily::kUnknown) {
    show.skipped("A DATABASE OF " + dictionary::dbfVersionName(dbf.version) +
                 " IS NO DBASE OR FOXPRO TABLE KNOWN HERE: NOTHING IMPORTED");
    return;
  }
  const std::vector<PlannedField> plan = planFields(dbf, t, show);
  // A file with no field to import is not defined: one message says so.
  if (std::none_of(plan.begin(), plan.end(), [](const PlannedField& p) { return p.leftOut.empty(); })) {
    show.skipped("NO FIELD OF THE " + dictionary::dbfVersionName(dbf.version) +
                 " DATABASE CAN BE IMPORTED: FILE " + t + " NOT DEFINED");
    return;
  }
  orla::IsamAction action(target.channel());  // the file whole or not at all
  TargetRecord record(target, t, description);
  for (const PlannedField& p : plan) {
    if (!p.leftOut.empty()) {
      show.skipped(p.leftOut);
      continue;
    }
    std::string key = dictionary::encode(p.field);
    dictionary::putByte(key, 56, p.databaseWidth);  // the width as the database had it
    key[56] = '\0';                                 // no value class
    addField(target, record, t, p.name, key, show);
  }
  action.finish();
}

}  // namespace zelmir::dictmt
