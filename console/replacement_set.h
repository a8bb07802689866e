// Several files replaced as one: each new file is written beside its old
// one (held meanwhile, as replaceHeldFile holds it), then a journal naming
// them all is put in place in one rename, the commit, and only then are
// the new files renamed over the old ones. A kill before the commit leaves
// every old file; after it, completeReplacements (run by the next writer,
// and by the designers and STMTED as they start) finishes the renames the journal
// names, so that the files are all old or all new. The journal names the
// files from its own directory, so that a program started elsewhere finishes
// them too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/file_hold.h"

namespace zelmir::console {

class ReplacementSet {
 public:
  // journal: the journal's path, in the directory of the files.
  explicit ReplacementSet(std::string journal) : journal_(std::move(journal)) {}
  ~ReplacementSet();  // what was staged and not committed is removed
  ReplacementSet(const ReplacementSet&) = delete;
  ReplacementSet& operator=(const ReplacementSet&) = delete;

  // Holds the file at path and lets write() fill its new file beside it
  // (path + ".new", passed). "" when done, else a one-line reason (a held
  // file: "<path> is in use by another program"); nothing is left beside it.
  std::string stage(const std::string& path, const std::function<std::string(const std::string&)>& write);
  // Puts every staged file in place; "" when done, else the reason (then
  // the old files stand).
  std::string commit();

 private:
  std::string journal_;
  std::vector<std::string> paths_;
  std::vector<std::unique_ptr<FileHold>> holds_;
  bool committed_ = false;
};

// Finishes the renames of a journal a killed writer left behind; nothing
// when there is none. "" when done, else the reason.
std::string completeReplacements(const std::string& journal);

// The journal of the definition files of a data directory (the prefix of
// its file names, as FD01 gives it, or the directory itself).
std::string definitionJournal(const std::string& directory);

}  // namespace zelmir::console
