#include "zmdefs/kept_statements.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <type_traits>

#include "console/runtime_error.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/statement_keys.h"
#include "zmdefs/export_parts.h"

namespace zelmir::tools {

namespace fs = std::filesystem;

namespace {

std::string join(const std::string& directory, const std::string& name) {
  return (fs::path(directory) / name).string();
}

// The process of a group as a note names it: a screen's EDIT or DISPLAY; a
// report's statements are of process 1 (others are named by number).
std::string processName(bool screen, int process) {
  if (screen) return process == 0 ? " EDIT" : process == 1 ? " DISPLAY" : " process " + std::to_string(process);
  return process == 1 ? "" : " process " + std::to_string(process);
}

std::string linesText(size_t n) { return n == 1 ? "1 line" : std::to_string(n) + " lines"; }

size_t storedLines(const std::vector<std::string>& lines) {
  size_t n = 0;
  for (const std::string& l : lines) n += l.empty() ? 0 : 1;
  return n;
}

// A field as a screen or report knows it: its name and the element it shows.
std::string identity(const std::string& name, int element, const std::string& elementName) {
  if (element > 0) return name + "(" + std::to_string(element) + ")";
  if (!elementName.empty()) return name + "(" + elementName + ")";
  return name;
}

// The stored groups of a statement file: (number, process) -> the texts
// placed by line number, a gap an empty line, so that the keys come back
// as they were.
using Groups = std::map<std::pair<int, int>, std::vector<std::string>>;

bool readGroups(const std::string& path, Groups& out) {
  std::vector<std::string> keys;
  if (!exporting::readAllKeys(path, keys)) return false;
  for (const std::string& key : keys) {
    const dictionary::StatementKey k = dictionary::decodeStatementKey(key);
    if (k.line < 1 || k.text.empty()) continue;
    std::vector<std::string>& lines = out[{k.number, k.process}];
    if (lines.size() < static_cast<size_t>(k.line)) lines.resize(static_cast<size_t>(k.line));
    lines[static_cast<size_t>(k.line) - 1] = k.text;
  }
  return true;
}

// Texts without their empty lines, for comparing what is stored with what
// a description gives.
std::vector<std::string> nonEmpty(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (!l.empty()) out.push_back(l);
  return out;
}

// How stored numbers map to the new ones: old number -> old identity ->
// the new number of the same identity (the k-th old field of an identity
// to the k-th new one). Without old identities a number stays itself when
// the new screen has it.
std::map<int, int> numberMap(const std::vector<std::pair<int, std::string>>& old,
                             const std::vector<std::pair<int, std::string>>& now, bool oldKnown) {
  std::map<int, int> out;
  if (!oldKnown) {
    for (const auto& [number, id] : now) out[number] = number;
    return out;
  }
  std::map<std::string, std::vector<int>> free;
  for (const auto& [number, id] : now) free[id].push_back(number);
  std::map<std::string, size_t> taken;
  for (const auto& [number, id] : old) {
    const std::vector<int>& candidates = free[id];
    size_t& k = taken[id];
    if (k < candidates.size() && !out.count(number)) out[number] = candidates[k++];
  }
  return out;
}

struct Kept {
  std::vector<std::string> kept;      // "TITLE EDIT (2 lines)"
  std::vector<std::string> lost;      // "field 3 (CITY) EDIT, 2 lines: \"#AFTER\""
};

std::string listText(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& i : items) text += (text.empty() ? "" : ", ") + i;
  return text;
}

std::string firstLine(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (!l.empty()) return "\"" + exporting::utf8(l) + "\"";
  return "";
}

// The stored groups carried to the new numbers, or listed as lost.
// Returns the groups as a description holds them.
template <typename Group>
std::vector<Group> carry(const Groups& stored, const std::map<int, int>& numbers,
                         const std::map<int, std::string>& newNames, const std::map<int, std::string>& oldNames,
                         const char* numberWord, Kept& out) {
  std::vector<Group> groups;
  for (const auto& [at, lines] : stored) {
    const auto [number, process] = at;
    const bool screen = std::is_same_v<Group, ScreenStatements>;
    const auto to = numbers.find(number);
    if (to == numbers.end()) {
      const auto name = oldNames.find(number);
      out.lost.push_back(std::string(numberWord) + " " + std::to_string(number) +
                         (name == oldNames.end() ? "" : " (" + name->second + ")") + processName(screen, process) + ", " +
                         linesText(storedLines(lines)) + " from " + firstLine(lines));
      continue;
    }
    Group g;
    if constexpr (std::is_same_v<Group, ScreenStatements>) g.field = to->second;
    else g.key = to->second;
    g.process = process;
    g.lines = lines;
    groups.push_back(g);
    const auto name = newNames.find(to->second);
    out.kept.push_back((name == newNames.end() ? std::to_string(to->second) : name->second) +
                       processName(screen, process) + " (" + linesText(storedLines(lines)) + ")");
  }
  return groups;
}

template <typename Group>
bool sameGroups(const Groups& stored, const std::map<int, int>& numbers, const std::vector<Group>& given) {
  std::map<std::pair<int, int>, std::vector<std::string>> a, b;
  for (const auto& [at, lines] : stored) {
    const auto to = numbers.find(at.first);
    if (!nonEmpty(lines).empty()) a[{to == numbers.end() ? -at.first : to->second, at.second}] = nonEmpty(lines);
  }
  for (const Group& g : given) {
    int number = 0;
    if constexpr (std::is_same_v<Group, ScreenStatements>) number = g.field;
    else number = g.key;
    if (!nonEmpty(g.lines).empty()) b[{number, g.process}] = nonEmpty(g.lines);
  }
  return a == b;
}

// One file's outcome: notes for the description, a line for the refusal.
void report(const std::string& path, const Kept& k, bool given, bool same, Description& d, std::string& refusal) {
  if (!k.lost.empty()) {
    refusal += (refusal.empty() ? "" : "\n") + path + " holds statements of fields the description no longer has: " +
               listText(k.lost);
    return;
  }
  if (given && !same)
    d.statementNotes.push_back(path + ": the description's statements replace those it held (" + listText(k.kept) + ")");
  if (!given && !k.kept.empty()) d.statementNotes.push_back(path + ": statements kept: " + listText(k.kept));
}

void keepScreen(ScreenDescription& s, const std::string& directory, Description& d, std::string& refusal) {
  const std::string stem = join(directory, s.name);
  Groups stored;
  if (!readGroups(stem + ".VP", stored) || stored.empty()) return;
  std::vector<dictionary::FieldDefinition> oldDefinitions;
  const bool oldKnown =
      dictionary::readFieldDefinitions(stem + ".FD", oldDefinitions) == dictionary::FieldReadStatus::kOk;
  std::vector<std::pair<int, std::string>> old, now;
  std::map<int, std::string> oldNames, newNames;
  for (const auto& f : oldDefinitions) {
    old.emplace_back(f.fieldNumber, identity(f.name, f.element, f.elementName));
    oldNames[f.fieldNumber] = old.back().second;
  }
  for (const auto& f : s.definitions) {
    now.emplace_back(f.fieldNumber, identity(f.name, f.element, f.elementName));
    newNames[f.fieldNumber] = now.back().second;
  }
  const std::map<int, int> numbers = numberMap(old, now, oldKnown);
  Kept k;
  std::vector<ScreenStatements> carried = carry<ScreenStatements>(stored, numbers, newNames, oldNames, "field", k);
  if (s.statementsGiven) {
    // Only what is said of the statements the description replaces.
    k.lost.clear();
    report(stem + ".VP", k, true, sameGroups(stored, numbers, s.statements), d, refusal);
    return;
  }
  report(stem + ".VP", k, false, true, d, refusal);
  s.statements = std::move(carried);
}

void keepReport(ReportDescription& r, const std::string& directory, Description& d, std::string& refusal) {
  const std::string stem = join(directory, r.name);
  Groups stored;
  if (!readGroups(stem + ".RV", stored) || stored.empty()) return;
  dictionary::ReportDefinition oldDefinition;
  const bool oldKnown = fs::exists(stem + ".RD") && dictionary::readReportDefinition(stem + ".RD", oldDefinition);
  std::vector<std::pair<int, std::string>> old, now;
  std::map<int, std::string> oldNames, newNames;
  for (const auto& f : oldDefinition.fields) {
    old.emplace_back(f.statementKey, identity(f.name, f.element, f.elementExpression));
    oldNames[f.statementKey] = old.back().second;
  }
  for (const auto& f : r.definition.fields) {
    now.emplace_back(f.statementKey, identity(f.name, f.element, f.elementExpression));
    newNames[f.statementKey] = now.back().second;
  }
  const std::map<int, int> numbers = numberMap(old, now, oldKnown);
  Kept k;
  std::vector<ReportStatements> carried = carry<ReportStatements>(stored, numbers, newNames, oldNames, "key", k);
  if (r.statementsGiven) {
    k.lost.clear();
    report(stem + ".RV", k, true, sameGroups(stored, numbers, r.statements), d, refusal);
    return;
  }
  report(stem + ".RV", k, false, true, d, refusal);
  r.statements = std::move(carried);
}

// Runs one part; a file that cannot be read refuses the run (its
// statements could not be kept).
template <typename F>
std::string guarded(F part) {
  try {
    return part();
  } catch (const RuntimeError& e) {
    return std::string(e.what()) + "; its statements cannot be kept";
  }
}

}  // namespace

std::string keepScreenAndReportStatements(Description& d, const std::string& directory) {
  return guarded([&] {
    std::string refusal;
    for (ScreenDescription& s : d.screens) keepScreen(s, directory, d, refusal);
    for (ReportDescription& r : d.reports) keepReport(r, directory, d, refusal);
    return refusal;
  });
}

std::string keepProgramDefinitionStatements(Description& d, const std::string& directory) {
  d.storedStatementsKept = true;
  const bool written = d.hasProgramDefinition ||
                       (d.programDefinitionIfMissing && !fs::exists(join(directory, d.programDefinition.file)));
  if (!written) return "";
  return guarded([&] {
    ProgramDefinitionDescription& p = d.programDefinition;
    const std::string path = join(directory, p.file);
    std::vector<std::string> keys;
    if (!exporting::readAllKeys(path, keys)) return std::string();
    std::map<std::pair<std::string, int>, std::vector<dictionary::ListStatement>> lists;
    std::map<std::pair<int, int>, std::vector<dictionary::ReportLoopStatement>> loops;
    for (const std::string& key : keys) {
      dictionary::ListStatement l;
      dictionary::ReportLoopStatement r;
      if (dictionary::decode(key, l)) lists[{l.screen, l.kind}].push_back(l);
      else if (dictionary::decode(key, r)) loops[{r.loop, r.moment}].push_back(r);
    }
    std::vector<std::string> kept, lost;
    for (const auto& [at, statements] : lists) {
      const std::string& screen = at.first;
      const bool described = std::any_of(p.lists.begin(), p.lists.end(),
                                         [&](const dictionary::ListDefinition& l) { return l.screen == screen; });
      const std::string what = "list " + at.first + (at.second == 1 ? " before the list" : " before each record") +
                               " (" + linesText(statements.size()) + ")";
      if (p.listStatementsGiven.count(at)) continue;
      if (!described) {
        lost.push_back(what);
        continue;
      }
      p.listStatements.insert(p.listStatements.end(), statements.begin(), statements.end());
      kept.push_back(what);
    }
    for (const auto& [at, statements] : loops) {
      if (p.loopStatementsGiven.count(at)) continue;
      p.loopStatements.insert(p.loopStatements.end(), statements.begin(), statements.end());
      kept.push_back("report loop " + std::to_string(at.first) + (at.second == 1 ? " before it" : " before each record") +
                     " (" + linesText(statements.size()) + ")");
    }
    if (!lost.empty())
      return path + " holds statements of lists the description no longer has: " + listText(lost);
    if (!kept.empty()) d.statementNotes.push_back(path + ": statements kept: " + listText(kept));
    return std::string();
  });
}

}  // namespace zelmir::tools
