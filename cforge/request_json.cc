#include "cforge/request_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <fstream>
#include <sstream>

#include "cforge/member_names.h"
#include "console/cp437.h"

namespace zelmir::cforge {

using nlohmann::json;

// Request texts are UTF-8 in the file and code page 437 in memory.
bool utf8ToCp437(const std::string& utf8, std::string& out) {
  // After a false return, out holds the characters converted before the fault, so callers must not
  // use it.
  out.clear();
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t u = 0;
    if (!console::decodeUtf8(utf8, pos, u)) return false;
    uint8_t byte = 0;
    // ASCII keeps its value, control characters included; textValue refuses those later.
    if (u < 0x80) byte = static_cast<uint8_t>(u);
    else if (!console::unicodeToCp437(u, byte)) return false;
    out += static_cast<char>(byte);
  }
  return true;
}

// The reverse of utf8ToCp437. Bytes from 128 up can become several UTF-8 bytes, so the result may
// be longer than the input. A text that is already UTF-8 must not be passed: its bytes would be
// converted a second time.
std::string cp437ToUtf8Text(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) out += c;
    else console::appendUtf8(out, console::cp437ToUnicode(byte));
  }
  return out;
}


namespace {

// Walks the document and remembers the first fault, named by its path.
class Checker {
 public:
  // An empty message is the only sign of success. fail always puts at least ": " into it, so a
  // recorded fault can't look like none.
  bool ok() const { return message_.empty(); }
  const std::string& message() const { return message_; }

  // Later faults are dropped, so readers may go on after a fault without hiding the place where it
  // began.
  void fail(const std::string& path, const std::string& what) {
    if (ok()) message_ = path + ": " + what;
  }

  // Returns a pointer into the document, valid only while that document is not changed. A missing
  // member is recorded as a fault here, so callers just return on null.
  const json* member(const json& object, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) {
      fail(join(path, name), "missing");
      return nullptr;
    }
    return &*it;
  }

  // Leaves out untouched when the member is missing or is no string.
  void text(const json& object, const std::string& path, const char* name, std::string& out) {
    const json* v = member(object, path, name);
    if (!v) return;
    if (!v->is_string()) return fail(join(path, name), "must be a text");
    textValue(*v, join(path, name), out);
  }

  // Every text reaches generated code or a file name: a control character
  // (a byte 26 ends the sorted program, a line feed splits a numbered line)
  // is refused like a character outside code page 437.
  void textValue(const json& v, const std::string& path, std::string& out) {
    // get<std::string> throws for any other JSON type, so callers test is_string first. The text
    // is in out before the control characters are checked, and a refused one stays there.
    if (!utf8ToCp437(v.get<std::string>(), out))
      return fail(path, "holds a character outside code page 437");
    for (char ch : out) {
      // Without the unsigned cast, bytes from 128 up could be negative where char is signed, and
      // accented letters would be refused as control characters.
      const auto byte = static_cast<unsigned char>(ch);
      if (byte < 32 || byte == 127) return fail(path, "holds a control character");
    }
  }

  // A name that becomes part of a file name in the data directory.
  void stem(const json& object, const std::string& path, const char* name, std::string& out,
            bool required) {
    // The checks below work on the code page 437 text, one byte a character, so size() counts
    // characters. An optional stem may be empty.
    text(object, path, name, out);
    if (!ok()) return;
    if (required && out.empty()) return fail(join(path, name), "must not be empty");
    if (out.size() > 64) return fail(join(path, name), "longer than 64 characters");
    if (out.find('/') != std::string::npos || out == "." || out == "..")
      fail(join(path, name), "must be a plain file name stem");
  }

  void integer(const json& object, const std::string& path, const char* name, int& out,
               int low, int high) {
    const json* v = member(object, path, name);
    if (v) integerValue(*v, join(path, name), out, low, high);
  }

  // Accepts 3 and 3.0 alike, but not 3.5, true or "3".
  void integerValue(const json& v, const std::string& path, int& out, int low, int high) {
    if (!v.is_number_integer() && !(v.is_number_float() && isWhole(v.get<double>())))
      return fail(path, "must be a whole number");
    // The range is tested on the double, before the cast: 1e20 is a whole number but does not fit
    // an int, and casting it first would be undefined.
    const double d = v.get<double>();
    if (d < low || d > high)
      return fail(path, "must be " + std::to_string(low) + " to " + std::to_string(high));
    out = static_cast<int>(d);
  }

  // The low bound is always 0; high is included in the range.
  void real(const json& object, const std::string& path, const char* name, double& out,
            double high) {
    const json* v = member(object, path, name);
    if (!v) return;
    if (!v->is_number()) return fail(join(path, name), "must be a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < 0 || d > high)
      return fail(join(path, name), "must be 0 to " + std::to_string(static_cast<long>(high)));
    out = d;
  }

  // Returns the array once its size is accepted, else null with the fault recorded. A 0 for exact
  // or most switches that test off: the fixed tables pass (N, 0), the open lists (0, limit).
  const json* array(const json& object, const std::string& path, const char* name,
                    size_t exact, size_t most) {
    const json* v = member(object, path, name);
    if (!v) return nullptr;
    if (!v->is_array()) {
      fail(join(path, name), "must be an array");
      return nullptr;
    }
    if (exact && v->size() != exact) {
      fail(join(path, name), "needs " + std::to_string(exact) + " entries");
      return nullptr;
    }
    if (most && v->size() > most) {
      fail(join(path, name), "holds more than " + std::to_string(most) + " entries");
      return nullptr;
    }
    return v;
  }

  template <size_t N>
  void texts(const json& object, const std::string& path, const char* name,
             std::array<std::string, N>& out) {
    const json* v = array(object, path, name, N, 0);
    if (!v) return;
    // The exact size was checked above, so the index stays inside the JSON array as well as out. A
    // fault stops the loop, and the entries after it keep their earlier values.
    for (size_t i = 0; i < N && ok(); ++i) {
      if (!(*v)[i].is_string()) return fail(index(join(path, name), i), "must be a text");
      textValue((*v)[i], index(join(path, name), i), out[i]);
    }
  }

  template <size_t N>
  void integers(const json& object, const std::string& path, const char* name,
                std::array<int, N>& out, int low, int high) {
    const json* v = array(object, path, name, N, 0);
    if (!v) return;
    for (size_t i = 0; i < N && ok(); ++i)
      integerValue((*v)[i], index(join(path, name), i), out[i], low, high);
  }

  // Every member of the object is one of `names`: a member the request
  // does not know is a slip (a value meant for another name would be
  // missing, or silently taken from nowhere).
  void knownMembers(const json& object, const std::string& path, const std::vector<std::string>& names) {
    for (auto it = object.begin(); it != object.end() && ok(); ++it)
      if (std::find(names.begin(), names.end(), it.key()) == names.end())
        fail(join(path, it.key().c_str()), unknownMember(it.key(), names));
  }

  // Called before the members of a list entry are read; otherwise an entry such as 5 would be
  // reported as a missing member instead of a wrong type.
  bool object(const json& v, const std::string& path) {
    if (v.is_object()) return true;
    fail(path, "must be an object");
    return false;
  }

  // Members of the document itself have an empty path and get no dot: "system_name", but
  // "files[2].name" inside a list.
  static std::string join(const std::string& path, const char* name) {
    return path.empty() ? name : path + "." + name;
  }
  // Counts from 0, as JSON arrays do: the third file is "files[2]".
  static std::string index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
  }

 private:
  // floor leaves infinity unchanged, so the comparison alone would take it for a whole number.
  static bool isWhole(double d) { return std::isfinite(d) && d == std::floor(d); }
  std::string message_;
};

constexpr int kIntLow = -32768, kIntHigh = 32767;  // the 16-bit integers of the request
constexpr double kCounterHigh = 1e9;

void readFile(Checker& c, const json& v, const std::string& path, DeclaredFile& f) {
  if (!c.object(v, path)) return;
  c.knownMembers(v, path, {"name", "description", "type", "key_open", "key_number", "key_expressions",
                           "key_uniqueness", "access_code"});
  c.text(v, path, "name", f.name);
  c.text(v, path, "description", f.description);
  c.text(v, path, "type", f.type);
  c.texts(v, path, "key_open", f.keyOpen);
  c.integer(v, path, "key_number", f.keyNumber, 0, kKeysPerFile);
  c.texts(v, path, "key_expressions", f.keyExpressions);
  c.texts(v, path, "key_uniqueness", f.keyUniqueness);
  c.integer(v, path, "access_code", f.accessCode, kIntLow, kIntHigh);
}

void readScreen(Checker& c, const json& v, const std::string& path, ProgramScreen& s) {
  if (!c.object(v, path)) return;
  c.knownMembers(v, path, {"name", "kind", "flag", "position", "field_range"});
  c.stem(v, path, "name", s.name, false);
  c.integer(v, path, "kind", s.kind, kIntLow, kIntHigh);
  c.text(v, path, "flag", s.flag);
  c.integers(v, path, "position", s.position, kIntLow, kIntHigh);
  c.integers(v, path, "field_range", s.fieldRange, kIntLow, kIntHigh);
}

void readField(Checker& c, const json& v, const std::string& path, ScreenFieldEntry& e) {
  if (!c.object(v, path)) return;
  c.knownMembers(v, path, {"field_name", "screen_name", "element", "occurrence", "get_specification", "flags"});
  c.text(v, path, "field_name", e.fieldName);
  c.text(v, path, "screen_name", e.screenName);
  c.text(v, path, "element", e.element);
  c.integer(v, path, "occurrence", e.occurrence, kIntLow, kIntHigh);
  c.text(v, path, "get_specification", e.getSpec);
  c.integer(v, path, "flags", e.flags, kIntLow, kIntHigh);
}

const std::vector<std::string> kRequestMembers = {
    "system_name", "program_type", "generated_size", "program_name", "program_option", "master_program",
    "program_prefix", "menu_file_stem", "file_procedure_prefix", "search_option", "array_open_bracket",
    "array_close_bracket", "argument_open_wrapper", "argument_close_wrapper", "parameters_keyword",
    "conditional_function_name", "declaration_keywords", "files", "screens", "screen_field_table",
    "section_flags", "report_loops", "report_name", "next_program", "declarations_counter", "source_file",
    "program_definition_file", "system_file", "line_end",
    "comment"};  // any value, for the reader; kept as it is

void readRequest(Checker& c, const json& d, GenerationRequest& r) {
  const std::string top;
  c.knownMembers(d, top, kRequestMembers);
  c.stem(d, top, "system_name", r.systemName, false);
  c.integer(d, top, "program_type", r.programType, 1, 6);
  c.real(d, top, "generated_size", r.generatedSize, 1e15);
  c.stem(d, top, "program_name", r.programName, true);
  c.text(d, top, "program_option", r.programOption);
  c.integer(d, top, "master_program", r.masterProgram, 0, 1);
  c.text(d, top, "program_prefix", r.programPrefix);
  c.stem(d, top, "menu_file_stem", r.menuFileStem, false);
  c.text(d, top, "file_procedure_prefix", r.fileProcedurePrefix);
  c.text(d, top, "search_option", r.searchOption);
  c.text(d, top, "array_open_bracket", r.arrayOpenBracket);
  c.text(d, top, "array_close_bracket", r.arrayCloseBracket);
  c.text(d, top, "argument_open_wrapper", r.argumentOpenWrapper);
  c.text(d, top, "argument_close_wrapper", r.argumentCloseWrapper);
  c.text(d, top, "parameters_keyword", r.parametersKeyword);
  c.text(d, top, "conditional_function_name", r.conditionalFunctionName);
  c.texts(d, top, "declaration_keywords", r.declarationKeywords);
  if (const json* files = c.array(d, top, "files", 0, kIntHigh)) {
    r.files.resize(files->size());
    for (size_t i = 0; i < files->size() && c.ok(); ++i)
      readFile(c, (*files)[i], Checker::index("files", i), r.files[i]);
  }
  if (const json* screens = c.array(d, top, "screens", 0, kMaxScreens)) {
    for (size_t i = 0; i < screens->size() && c.ok(); ++i)
      readScreen(c, (*screens)[i], Checker::index("screens", i), r.screens[i]);
  }
  if (const json* table = c.array(d, top, "screen_field_table", 0, kIntHigh)) {
    r.screenFieldTable.resize(table->size());
    for (size_t i = 0; i < table->size() && c.ok(); ++i)
      readField(c, (*table)[i], Checker::index("screen_field_table", i), r.screenFieldTable[i]);
  }
  c.integers(d, top, "section_flags", r.sectionFlags, 0, 1);
  c.integers(d, top, "report_loops", r.reportLoops, 0, 1);
  c.stem(d, top, "report_name", r.reportName, false);
  c.text(d, top, "next_program", r.nextProgram);
  c.real(d, top, "declarations_counter", r.declarationsCounter, kCounterHigh);
  c.text(d, top, "source_file", r.sourceFile);
  if (c.ok() && r.sourceFile.empty()) c.fail("source_file", "must not be empty");
  c.text(d, top, "program_definition_file", r.programDefinitionFile);
  if (c.ok() && r.programDefinitionFile.empty())
    c.fail("program_definition_file", "must not be empty");
  c.text(d, top, "system_file", r.systemFile);
  if (c.ok() && r.systemFile.empty()) c.fail("system_file", "must not be empty");
  if (c.ok() && d.contains("line_end")) {
    const json& v = d["line_end"];
    if (v == "CRLF") r.lineEnd = LineEnd::kCrLf;
    else if (v == "LF") r.lineEnd = LineEnd::kLf;
    else c.fail("line_end", "must be \"CRLF\" or \"LF\"");
  }
}

// Every text of a document built from code page 437 texts, as UTF-8.
void textsToUtf8(json& value) {
  // Works in place and changes values only, not member names. It must run once on a document: a
  // second pass would convert UTF-8 bytes as if they were code page 437.
  if (value.is_string()) value = cp437ToUtf8Text(value.get<std::string>());
  else if (value.is_structured())
    for (json& member : value) textsToUtf8(member);
}

template <size_t N, typename T>
json arrayOf(const std::array<T, N>& values) {
  // Writes all N slots, empty ones too, because the reader demands exactly N entries.
  json a = json::array();
  for (const T& v : values) a.push_back(v);
  return a;
}

}  // namespace

namespace {

// "line L, column C" of a byte offset (both from 1; a column counts bytes).
std::string positionOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The offset of the first bracket that opens a level deeper than `limit`,
// or npos. Brackets inside strings do not count.
size_t tooDeep(std::string_view text, int limit) {
  // Both kinds of bracket share one counter. With limit 2, "[[[" gives offset 2, the third
  // bracket, while "[[],[]]" passes because each closing bracket takes its level back.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string and a bracket
      // after it is still not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool parseJson(std::string_view text, json& document, std::string& message) {
  // Reading, copying and writing a document are recursive: a deep one is
  // refused before it is parsed.
  if (const size_t at = tooDeep(text, kJsonDepthLimit); at != std::string_view::npos) {
    message = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels at " +
              positionOf(text, at);
    return false;
  }
  try {
    // A throwing parse leaves document as it was, since the assignment is never reached.
    document = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // The parser's byte counts the character it stopped at, from 1.
    message = "not valid JSON at " + positionOf(text, e.byte > 0 ? e.byte - 1 : 0);
    return false;
  } catch (const json::out_of_range&) {
    // A number too large for a double ("1e999") tells no place.
    message = "not valid JSON: a number out of range";
    return false;
  }
  return true;
}

// On success message is empty. document stays filled even when a member is refused.
bool parseRequest(std::string_view text, GenerationRequest& request, json& document,
                  std::string& message) {
  if (!parseJson(text, document, message)) {
    message = "request: " + message;
    return false;
  }
  if (!document.is_object()) {
    message = "request: must be a JSON object";
    return false;
  }
  // Starts from defaults so that no list entry, screen or line end of an earlier request survives.
  // It comes after the syntax check: a text that is not valid JSON leaves request unchanged.
  request = GenerationRequest{};
  Checker c;
  readRequest(c, document, request);
  message = c.message();
  return c.ok();
}

bool loadRequest(const std::string& path, GenerationRequest& request, json& document,
                 std::string& message) {
  // Binary mode keeps the bytes as they are, so reported columns match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    message = path + ": cannot be read";
    return false;
  }
  if (!parseRequest(text.str(), request, document, message)) {
    message = path + ": " + message;
    return false;
  }
  return true;
}

namespace {

using Ordered = nlohmann::ordered_json;

// An object with the named members first, in that order, then the others.
Ordered inOrder(const json& object, const std::vector<std::string>& names,
                const std::function<Ordered(const std::string&, const json&)>& member) {
  Ordered out = Ordered::object();
  for (const std::string& name : names)
    if (object.contains(name)) out[name] = member(name, object[name]);
  for (auto it = object.begin(); it != object.end(); ++it)
    if (!out.contains(it.key())) out[it.key()] = member(it.key(), it.value());
  return out;
}

Ordered plain(const std::string&, const json& value) { return Ordered::parse(value.dump()); }

Ordered listInOrder(const json& list, const std::vector<std::string>& names) {
  if (!list.is_array()) return plain("", list);
  Ordered out = Ordered::array();
  for (const json& e : list) out.push_back(e.is_object() ? inOrder(e, names, plain) : plain("", e));
  return out;
}

}  // namespace

std::string requestText(const json& document) {
  if (!document.is_object()) return document.dump(2) + '\n';
  const Ordered ordered = inOrder(document, kRequestMembers, [](const std::string& name, const json& value) {
    if (name == "files")
      return listInOrder(value, {"name", "description", "type", "key_open", "key_number", "key_expressions",
                                 "key_uniqueness", "access_code"});
    if (name == "screens") return listInOrder(value, {"name", "kind", "flag", "position", "field_range"});
    if (name == "screen_field_table")
      return listInOrder(value, {"field_name", "screen_name", "element", "occurrence", "get_specification", "flags"});
    return plain(name, value);
  });
  return ordered.dump(2) + '\n';
}

namespace {

// A counter as it is written back: a whole number stays whole (1001, not
// 1001.0).
json counterValue(double value) {
  // Below 9e15 a double holds every whole number exactly and the cast fits a long long. The
  // highest values readRequest accepts for both counters, 1e15 and 1e9, lie under this limit.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9e15)
    return static_cast<long long>(value);
  return value;
}

}  // namespace

// The counterpart of readRequest: a member added or renamed must change in both, or the written
// request is refused for a missing member.
json requestToJson(const GenerationRequest& r) {
  json d;
  d["system_name"] = r.systemName;
  d["program_type"] = r.programType;
  d["generated_size"] = counterValue(r.generatedSize);
  d["program_name"] = r.programName;
  d["program_option"] = r.programOption;
  d["master_program"] = r.masterProgram;
  d["program_prefix"] = r.programPrefix;
  d["menu_file_stem"] = r.menuFileStem;
  d["file_procedure_prefix"] = r.fileProcedurePrefix;
  d["search_option"] = r.searchOption;
  d["array_open_bracket"] = r.arrayOpenBracket;
  d["array_close_bracket"] = r.arrayCloseBracket;
  d["argument_open_wrapper"] = r.argumentOpenWrapper;
  d["argument_close_wrapper"] = r.argumentCloseWrapper;
  d["parameters_keyword"] = r.parametersKeyword;
  d["conditional_function_name"] = r.conditionalFunctionName;
  d["declaration_keywords"] = arrayOf(r.declarationKeywords);
  // Set to an array first, so that a request without files gives [] and not a null, which the
  // reader refuses.
  d["files"] = json::array();
  for (const DeclaredFile& f : r.files) {
    d["files"].push_back({{"name", f.name},
                          {"description", f.description},
                          {"type", f.type},
                          {"key_open", arrayOf(f.keyOpen)},
                          {"key_number", f.keyNumber},
                          {"key_expressions", arrayOf(f.keyExpressions)},
                          {"key_uniqueness", arrayOf(f.keyUniqueness)},
                          {"access_code", f.accessCode}});
  }
  d["screens"] = json::array();
  // Only the first screenCount() entries are written, not the whole table.
  for (int i = 0; i < r.screenCount(); ++i) {
    const ProgramScreen& s = r.screens[i];
    d["screens"].push_back({{"name", s.name},
                            {"kind", s.kind},
                            {"flag", s.flag},
                            {"position", arrayOf(s.position)},
                            {"field_range", arrayOf(s.fieldRange)}});
  }
  d["screen_field_table"] = json::array();
  for (const ScreenFieldEntry& e : r.screenFieldTable) {
    d["screen_field_table"].push_back({{"field_name", e.fieldName},
                                       {"screen_name", e.screenName},
                                       {"element", e.element},
                                       {"occurrence", e.occurrence},
                                       {"get_specification", e.getSpec},
                                       {"flags", e.flags}});
  }
  d["section_flags"] = arrayOf(r.sectionFlags);
  d["report_loops"] = arrayOf(r.reportLoops);
  d["report_name"] = r.reportName;
  d["next_program"] = r.nextProgram;
  d["declarations_counter"] = counterValue(r.declarationsCounter);
  d["source_file"] = r.sourceFile;
  d["program_definition_file"] = r.programDefinitionFile;
  d["system_file"] = r.systemFile;
  d["line_end"] = r.lineEnd == LineEnd::kLf ? "LF" : "CRLF";
  // Must come last, when all texts are in place: until then d holds code page 437 bytes, which the
  // library can't write as JSON text.
  textsToUtf8(d);
  return d;
}

bool saveRequest(const std::string& path, json& document, const GenerationRequest& request,
                 std::string& message) {
  document["generated_size"] = counterValue(request.generatedSize);
  document["section_flags"] = arrayOf(request.sectionFlags);
  document["declarations_counter"] = counterValue(request.declarationsCounter);
  const std::string text = requestText(document);
  // A temporary file of its own beside the request (no other file is ever
  // overwritten), with the request's permissions, on disk before it
  // replaces the request: a failure at any step leaves the old request whole.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  const auto fail = [&](int err) {
    message = path + ": cannot be written (" + std::strerror(err) + ")";
    errno = err;
    return false;
  };
  if (fd < 0) return fail(errno);
  struct stat old {};
  bool ok = ::stat(path.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  int err = ok ? 0 : (errno ? errno : EIO);
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    std::remove(temporary.c_str());
    return fail(err ? err : EIO);
  }
  return true;
}

}  // namespace zelmir::cforge
