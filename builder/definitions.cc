#include "builder/definitions.h"

#include <algorithm>
#include <cctype>

#include "console/file_names.h"
#include "cforge/text_helpers.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"

namespace zelmir::builder {

namespace {

// The channel the build reads the system file on (CFORGE, a process of its
// own, uses its own channels).
constexpr int kSystemChannel = 9;

bool isWorkFile(const std::string& file) {
  return file.empty() || cforge::upperCase(file) == "TMPFLD";
}

void addWorkVariable(ProgramDefinitions& out, WorkVariable v) {
  if (!isPlainName(v.name)) return;
  for (WorkVariable& known : out.workVariables) {
    if (known.name != v.name) continue;
    known.elements = std::max(known.elements, v.elements);
    return;
  }
  out.workVariables.push_back(std::move(v));
}

void addElementVariable(ProgramDefinitions& out, const std::string& name) {
  const std::string upper = cforge::upperCase(name);
  if (!isPlainName(upper)) return;
  if (std::find(out.elementVariables.begin(), out.elementVariables.end(), upper) ==
      out.elementVariables.end())
    out.elementVariables.push_back(upper);
}

// The work variables of the screens' field definitions.
void readScreenVariables(const cforge::GenerationRequest& request, const std::string& dataDirectory,
                         ProgramDefinitions& out) {
  for (int n = 0; n < request.screenCount(); ++n) {
    std::vector<dictionary::FieldDefinition> fields;
    const std::string path = console::resolveFileName(dataDirectory + request.screens[n].name + ".FD");
    if (dictionary::readFieldDefinitions(path, fields) != dictionary::FieldReadStatus::kOk) continue;
    for (const dictionary::FieldDefinition& f : fields) {
      if (f.name.empty() || !isWorkFile(f.file)) continue;
      WorkVariable v{cforge::upperCase(f.name), f.type, f.length, f.decimals, 0};
      if (f.array == 'Y') {
        v.elements = f.element > 0 ? f.element : kOpenArrayElements;
        if (f.element == 0) addElementVariable(out, f.elementName);
      }
      addWorkVariable(out, v);
    }
  }
}

// The work variables of the report's fields.
void readReportVariables(const cforge::GenerationRequest& request, const std::string& dataDirectory,
                         ProgramDefinitions& out) {
  if (request.reportName.empty()) return;
  dictionary::ReportDefinition report;
  if (!dictionary::readReportDefinition(console::resolveFileName(dataDirectory + request.reportName + ".RD"),
                                        report))
    return;
  for (const dictionary::ReportField& f : report.fields) {
    if (f.name.empty() || !isWorkFile(f.file)) continue;
    WorkVariable v{cforge::upperCase(f.name), f.type, f.length, f.decimals, 0};
    if (f.array == 'Y') v.elements = f.element > 0 ? f.element : kOpenArrayElements;
    // The report totals are kept per total level (total_lev, rep_elm).
    if (v.name == "REPTOT") v.elements = kOpenArrayElements;
    addWorkVariable(out, v);
  }
}

std::string padded(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, '\0');
  return out;
}

}  // namespace

bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 10) return false;
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string readProgramDefinitions(const cforge::GenerationRequest& request,
                                   const std::string& dataDirectory, ProgramDefinitions& out) {
  out = ProgramDefinitions{};
  dictionary::KeyedFile system(kSystemChannel);
  int fault = 0;
  system.setFaultHandler([&fault](int code) { fault = code; });
  const std::string path = console::resolveFileName(request.systemFile);
  if (!system.open(path)) return request.systemFile + ": cannot be opened as a system file";

  for (const cforge::DeclaredFile& declared : request.files) {
    FileDefinition file;
    file.name = declared.name;
    std::string key;
    dictionary::FileRecord record;
    if (system.first(dictionary::fileKey(declared.name), key) && dictionary::decode(key, record) &&
        record.name == declared.name)
      file.defined = true;
    // "D" records of the file in order, each with its "C" record.
    std::vector<dictionary::MembershipRecord> members;
    const std::string prefix = "D" + padded(declared.name, dictionary::kFileNameWidth);
    for (bool more = system.first(prefix, key); more && key.compare(0, prefix.size(), prefix) == 0;
         more = system.next(key)) {
      dictionary::MembershipRecord member;
      if (dictionary::decode(key, member)) members.push_back(member);
    }
    for (const dictionary::MembershipRecord& member : members) {
      dictionary::FieldRecord field;
      if (system.first(dictionary::fieldKey(member.field, declared.name), key) &&
          dictionary::decode(key, field) && field.name == member.field && field.file == declared.name)
        file.fields.push_back(field);
    }
    const std::string indexPrefix = "E" + padded(declared.name, dictionary::kFileNameWidth);
    for (bool more = system.first(indexPrefix, key); more && key.compare(0, indexPrefix.size(), indexPrefix) == 0;
         more = system.next(key)) {
      dictionary::IndexRecord index;
      if (dictionary::decode(key, index) && index.number >= 1 && index.number <= dictionary::kMaxIndexes)
        file.indexes[index.number - 1] = index;
    }
    out.files.push_back(std::move(file));
  }
  system.close();
  if (fault != 0) return request.systemFile + ": the system file cannot be read (ORLA error " +
                         std::to_string(fault) + ")";
  readScreenVariables(request, dataDirectory, out);
  readReportVariables(request, dataDirectory, out);
  return "";
}

}  // namespace zelmir::builder
