// The program definition file (lists, list statements, report loop
// statements) as a description's "program_definition" element.
#include <algorithm>
#include <map>

#include "dictionary/program_definition_records.h"
#include "zmdefs/export_parts.h"

namespace zelmir::tools::exporting {

using namespace dictionary;

namespace {
// The texts of one group in key order; each key's sequence byte must be
// its place (1, 2, ...) for zmdefs to write it back the same.
struct Group {
  std::vector<std::string> lines;
  bool inOrder = true;
};

void append(Group& g, char sequence, const std::string& text) {
  g.lines.push_back(utf8(text));
  if (static_cast<unsigned char>(sequence) != g.lines.size()) g.inOrder = false;
}
}  // namespace

Json programDefinitionDescription(const std::string& directory, const std::string& file, Notes& notes) {
  std::vector<std::string> keys;
  const std::string path = directory.empty() || directory.back() == '/' ? directory + file : directory + "/" + file;
  Json p;
  p["file"] = utf8(file);
  if (!readAllKeys(path, keys)) {
    notes.push_back(file + ": cannot be opened; exported empty");
    return p;
  }
  std::vector<ListDefinition> lists;
  std::map<std::pair<std::string, int>, Group> listLines;
  std::map<std::pair<int, int>, Group> loopLines;
  for (const std::string& key : keys) {
    ListDefinition l;
    ListStatement s;
    ReportLoopStatement r;
    if (decode(key, s)) {
      if (padded(encode(s)) != padded(key)) notes.push_back(file + ": list statement of " + s.screen + ": bytes not kept");
      append(listLines[{s.screen, s.kind}], s.sequence, s.text);
    } else if (decode(key, l)) {
      if (padded(encode(l)) != padded(key)) notes.push_back(file + ": list of " + l.screen + ": bytes not kept");
      lists.push_back(l);
    } else if (decode(key, r)) {
      if (padded(encode(r)) != padded(key)) notes.push_back(file + ": report loop statement: bytes not kept");
      append(loopLines[{r.loop, r.moment}], r.sequence, r.text);
    } else {
      notes.push_back(file + ": a record of an unknown kind is not kept");
    }
  }
  Json listArray = Json::array();
  for (const ListDefinition& l : lists) {
    Json j;
    j["screen"] = utf8(l.screen);
    if (!l.listFile.empty()) j["list_file"] = utf8(l.listFile);
    if (l.browse) j["browse"] = l.browse;
    j["entries_per_page"] = l.entriesPerPage;
    for (int kind : {1, 2}) {
      auto it = listLines.find({l.screen, kind});
      if (it == listLines.end()) continue;
      if (!it->second.inOrder) notes.push_back(file + ": list statements of " + l.screen + " renumbered 1, 2, ...");
      j[kind == 1 ? "before_list" : "before_record"] = it->second.lines;
      listLines.erase(it);
    }
    listArray.push_back(j);
  }
  for (const auto& [at, group] : listLines)
    notes.push_back(file + ": list statements of " + at.first + " (kind " + std::to_string(at.second) +
                    ") belong to no list; not kept");
  if (!listArray.empty()) p["lists"] = listArray;
  Json loops = Json::array();
  for (const auto& [at, group] : loopLines) {
    if (at.first < 1 || at.first > 10 || at.second < 1 || at.second > 2) {
      notes.push_back(file + ": statements of report loop " + std::to_string(at.first) + " moment " +
                      std::to_string(at.second) + " are not kept");
      continue;
    }
    if (!group.inOrder) notes.push_back(file + ": statements of report loop " + std::to_string(at.first) + " renumbered");
    Json j;
    j["loop"] = at.first;
    j["moment"] = at.second;
    j["lines"] = group.lines;
    loops.push_back(j);
  }
  if (!loops.empty()) p["report_loops"] = loops;
  return p;
}

Json programDefinitionWithout(const std::string& directory, const std::string& file,
                              const std::vector<std::string>& screens, Notes& notes) {
  Json p = programDefinitionDescription(directory, file, notes);
  if (!p.contains("lists")) return p;
  Json kept = Json::array();
  for (const Json& l : p["lists"])
    if (std::find(screens.begin(), screens.end(), l["screen"].get<std::string>()) == screens.end()) kept.push_back(l);
  if (kept.empty()) p.erase("lists");
  else p["lists"] = kept;
  return p;
}

}  // namespace zelmir::tools::exporting
