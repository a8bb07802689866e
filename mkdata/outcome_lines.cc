// What MKDATA shows of each database file: its name, what happens to it,
// and what a migration loses, one loss a line.
#include "mkdata/mkdata.h"

#include <algorithm>
namespace zelmir::mkdata {

using builder::DatabaseAction;
using builder::DatabaseOutcome;

namespace {

constexpr size_t kNameWidth = 10;

// The message without the path it starts with.
std::string withoutPath(const DatabaseOutcome& o) {
  std::string m = o.message;
  if (m.compare(0, o.path.size(), o.path) == 0) {
    m.erase(0, o.path.size());
    if (m.compare(0, 2, ": ") == 0) m.erase(0, 2);
    else if (!m.empty() && m[0] == ' ') m.erase(0, 1);
  }
  return m;
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& i : items) text += (text.empty() ? "" : ", ") + i;
  return text;
}

std::string recordsText(long records) { return records == 1 ? "1 record" : std::to_string(records) + " records"; }

std::string lossesText(size_t n) { return n == 1 ? "1 value" : std::to_string(n) + " values"; }

// What a run would do with the file.
std::string plannedText(const DatabaseOutcome& o) {
  switch (o.action) {
    case DatabaseAction::kWritten: return "new: to be written";
    case DatabaseAction::kReplaced: return "another structure, no records: to be written anew";
    case DatabaseAction::kUpToDate: return "up to date; its memo file to be written";
    case DatabaseAction::kMigrated: {
      std::string text = recordsText(o.records) + " in another structure (" + joined(o.changes) + "): to be migrated";
      if (!o.losses.empty()) text += "; migrating loses " + lossesText(o.losses.size()) + ":";
      return text;
    }
    default: return withoutPath(o);
  }
}

// Text cut into lines of width, the first starting at `first`, the others
// indented by `indent`; cut at a blank where there is one.
void wrap(const std::string& text, size_t width, const std::string& first, size_t indent,
          std::vector<std::string>& out) {
  std::string rest = text;
  std::string lead = first;
  while (true) {
    const size_t room = width > lead.size() ? width - lead.size() : 1;
    if (rest.size() <= room) {
      out.push_back(lead + rest);
      return;
    }
    size_t cut = rest.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) cut = room;
    out.push_back(lead + rest.substr(0, cut));
    rest.erase(0, cut);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    lead = std::string(indent, ' ');
  }
}

}  // namespace

std::vector<std::string> outcomeLines(const std::vector<DatabaseOutcome>& outcomes, size_t width) {
  std::vector<std::string> lines;
  for (const DatabaseOutcome& o : outcomes) {
    std::string name = o.file;
    name.resize(std::max(kNameWidth, name.size() + 1), ' ');
    wrap(o.planned ? plannedText(o) : withoutPath(o), width, name, kNameWidth, lines);
    // The losses: what a migration would lose, what it lost, or why it was
    // left undone.
    const bool listed = (o.action == DatabaseAction::kMigrated || o.action == DatabaseAction::kRefused);
    if (listed)
      for (const std::string& loss : o.losses)
        wrap(loss, width, std::string(kNameWidth + 2, ' '), kNameWidth + 4, lines);
  }
  return lines;
}

}  // namespace zelmir::mkdata
