// The system file as a description's "system" element, and the helpers
// every piece of the export shares.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "cforge/request_json.h"
#include "console/runtime_error.h"
#include "orla/isam_report.h"
#include "zmdefs/export_parts.h"

namespace zelmir::tools::exporting {

namespace fs = std::filesystem;
using namespace dictionary;

namespace {
constexpr int kChannel = 1;
constexpr const char* kTempFile = "TMPFLD";
constexpr const char* kTempDescription = "Temporary Fields";

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The bytes zmdefs writes for a record differ from the stored ones: the
// record carries something the description cannot hold.
void noteIfChanged(const std::string& stored, const std::string& rewritten, const std::string& what,
                   Notes& notes) {
  if (padded(stored) != padded(rewritten)) notes.push_back(what + ": bytes no reader interprets are not kept");
}

Json fieldDescription(const FieldRecord& f) {
  Json j;
  j["name"] = utf8(f.name);
  j["description"] = utf8(f.description);
  j["type"] = utf8(f.type);
  j["width"] = f.width;
  if (f.decimals) j["decimals"] = f.decimals;
  if (f.rightJustify != 'N') j["right_justify"] = character(f.rightJustify);
  if (f.fill) j["fill"] = character(f.fill);
  if (f.elements) j["elements"] = f.elements;
  if (f.array != (f.elements > 0 ? 'Y' : 'N')) j["array"] = character(f.array);
  if (f.definedWidth != f.width) j["defined_width"] = f.definedWidth;
  if (f.valueClass != valueClassOf(f.type, f.width, f.decimals)) j["value_class"] = character(f.valueClass);
  return j;
}

int recordLengthOf(const std::vector<const FieldRecord*>& fields) {
  int length = 0;
  for (const FieldRecord* f : fields) length += f->width * (f->elements > 0 ? f->elements : 1);
  return length;
}
}  // namespace

std::string utf8(const std::string& cp437) { return cforge::cp437ToUtf8Text(cp437); }

std::string character(char c) { return c ? utf8(std::string(1, c)) : std::string(); }

bool sameName(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

std::string padded(std::string key) {
  if (key.size() < kKeyedRecordLength) key.resize(kKeyedRecordLength, '\0');
  return key;
}

bool readAllKeys(const std::string& path, std::vector<std::string>& keys) {
  KeyedFile file(kChannel);
  file.setFaultHandler([path](int code) {
    throw RuntimeError(rterr::kDeviceIo, __LINE__, path + ": ORLA error " + std::to_string(code));
  });
  // One state of the file, whatever a program saves into it meanwhile.
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  // A file that is there but does not read is a fault, never "no keys".
  if (!fs::is_regular_file(path, ec) || !file.openToRead(path)) {
    std::string why = "not a file";
    if (file.wrongKeyLength() != 0)
      why = "key length " + std::to_string(file.wrongKeyLength()) + ", not " + std::to_string(kKeyedRecordLength);
    else if (fs::is_regular_file(path, ec))
      why = orla::isamErrorText(file.lastError());
    RuntimeError e(rterr::kDeviceIo, __LINE__, path + ": cannot be read (" + why + ")");
    e.setFile(path);
    throw e;
  }
  std::string key;
  for (bool more = file.first("", key); more; more = file.next(key)) keys.push_back(key);
  file.close();
  return true;
}

std::vector<std::string> stemsWithExtension(const std::string& directory, const std::string& extension) {
  std::vector<std::string> stems;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= extension.size() || !entry.is_regular_file(ec)) continue;
    if (!sameName(name.substr(name.size() - extension.size()), extension)) continue;
    stems.push_back(name.substr(0, name.size() - extension.size()));
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

const FieldRecord* SystemRecords::field(const std::string& file, const std::string& name) const {
  for (const FieldRecord& f : fields)
    if (f.file == file && f.name == name) return &f;
  return nullptr;
}

bool readSystemRecords(const std::string& path, SystemRecords& out, Notes& notes) {
  std::vector<std::string> keys;
  if (!readAllKeys(path, keys)) return false;
  bool header = false;
  const std::string name = fs::path(path).filename().string();
  for (const std::string& key : keys) {
    SystemHeader h;
    FileRecord f;
    FieldRecord d;
    MembershipRecord m;
    IndexRecord x;
    if (decode(key, h)) {
      out.header = h;
      header = true;
      noteIfChanged(key, encode(h), name + ": the system header", notes);
    } else if (decode(key, f)) {
      out.files.push_back(f);
      noteIfChanged(key, encode(f), name + ": file " + f.name, notes);
    } else if (decode(key, d)) {
      out.fields.push_back(d);
      noteIfChanged(key, encodeAsRead(d), name + ": field " + d.name + " of " + d.file, notes);
    } else if (decode(key, m)) {
      out.memberships.push_back(m);
    } else if (decode(key, x)) {
      out.indexes.push_back(x);
      noteIfChanged(key, encode(x), name + ": index " + std::to_string(x.number) + " of " + x.file, notes);
    } else {
      notes.push_back(name + ": a record of an unknown kind is not kept");
    }
  }
  return header;
}

Json systemDescription(const std::string& systemName, const SystemRecords& s, Notes& notes) {
  Json system;
  system["name"] = utf8(systemName);
  system["description"] = utf8(s.header.description);
  Json files = Json::array();
  bool tempSeen = false;
  for (const FileRecord& file : s.files) {
    // A file's fields in its field order: its membership records.
    std::vector<const FieldRecord*> fields;
    for (const MembershipRecord& m : s.memberships) {
      if (m.file != file.name) continue;
      if (const FieldRecord* f = s.field(file.name, m.field)) fields.push_back(f);
      else notes.push_back(systemName + ".ZM: field " + m.field + " of " + file.name + " has no definition; not kept");
    }
    Json j;
    j["name"] = utf8(file.name);
    j["description"] = utf8(file.description);
    if (file.type != kDbaseFileType) j["type"] = file.type;
    if (file.recordLength != recordLengthOf(fields)) j["record_length"] = file.recordLength;
    if (file.extra) j["extra"] = character(file.extra);
    Json list = Json::array();
    for (const FieldRecord* f : fields) list.push_back(fieldDescription(*f));
    j["fields"] = list;
    Json indexes = Json::array();
    for (const IndexRecord& x : s.indexes) {
      if (x.file != file.name) continue;
      Json i;
      i["number"] = x.number;
      i["construction"] = utf8(x.construction);
      i["duplicates"] = character(x.dupFlag);
      indexes.push_back(i);
    }
    if (!indexes.empty()) j["indexes"] = indexes;
    // The temporary fields file goes without saying while it is as every
    // new system has it.
    if (file.name == kTempFile) {
      tempSeen = true;
      if (file.description == kTempDescription && file.type == kDbaseFileType &&
          file.recordLength == 0 && fields.empty() && indexes.empty())
        continue;
    }
    files.push_back(j);
  }
  if (!tempSeen) notes.push_back(systemName + ".ZM: holds no TMPFLD file; zmdefs writes one");
  for (const FieldRecord& f : s.fields) {
    const bool member = std::any_of(s.memberships.begin(), s.memberships.end(), [&](const MembershipRecord& m) {
      return m.file == f.file && m.field == f.name;
    });
    const bool fileKnown = std::any_of(s.files.begin(), s.files.end(), [&](const FileRecord& r) { return r.name == f.file; });
    if (!member || !fileKnown)
      notes.push_back(systemName + ".ZM: field " + f.name + " of " + f.file + " belongs to no file; not kept");
  }
  for (const MembershipRecord& m : s.memberships) {
    if (std::none_of(s.files.begin(), s.files.end(), [&](const FileRecord& r) { return r.name == m.file; }))
      notes.push_back(systemName + ".ZM: field " + m.field + " of " + m.file + " belongs to no file; not kept");
  }
  system["files"] = files;
  return system;
}

}  // namespace zelmir::tools::exporting
