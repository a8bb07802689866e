#include "tools/mkdata.h"

#include <cstdio>
#include <ctime>

#include "builder/database_files.h"
#include "console/configuration.h"
#include "console/file_hold.h"
#include "console/file_names.h"
#include "console/runtime_error.h"
#include "tools/workspace.h"

namespace zelmir::tools {
namespace {

// How long a run waits for another making files in the same directory.
constexpr int kTurnWaitSeconds = 60;

constexpr const char* kUsage = "zelmir: usage: zelmir mkdata SYSTEM [FILE ...] [--replace] [--migrate [--allow-loss]] [--directory DIR]\n";

// The header's date: the working date of FD01, else today.
dictionary::DbfDate updateDate(const std::string& workingDate) {
  dictionary::DbfDate date;
  if (builder::dbfDateOf(workingDate, date)) return date;
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  date.year = parts.tm_year + 1900;
  date.month = parts.tm_mon + 1;
  date.day = parts.tm_mday;
  return date;
}

}  // namespace

int runMkdata(const std::vector<std::string>& arguments) {
  builder::DatabaseFilesOptions options;
  std::string system;
  bool directoryGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--replace") {
      options.replace = true;
    } else if (arg == "--migrate") {
      options.migrate = true;
    } else if (arg == "--allow-loss") {
      options.allowLoss = true;
    } else if (arg == "--directory" && i + 1 < arguments.size() && !directoryGiven) {
      options.directory = arguments[++i];
      directoryGiven = true;
    } else if (arg.empty() || arg[0] == '-') {
      std::fputs(kUsage, stderr);
      return 1;
    } else if (system.empty()) {
      system = arg;
    } else {
      options.files.push_back(arg);
    }
  }
  if (system.empty() || (options.allowLoss && !options.migrate)) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  console::Configuration config;
  try {
    config = console::readConfiguration();
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zelmir: FD01: run-time error %d %s\n", e.number(), e.what());
    return 1;
  }
  options.systemFile = config.dataDirectory + system + ".ZM";
  // By default the files go where the built programs run and open them:
  // the workspace.
  if (!directoryGiven) options.directory = "";
  options.updated = updateDate(config.workingDate);

  // Two runs on one directory take turns: the second finds the files the
  // first made, never a file half made or moved away under it.
  console::FileHold turn;
  const std::string where = options.directory.empty() ? "." : options.directory;
  if (!turn.takeWaiting(where, kTurnWaitSeconds)) {
    std::fprintf(stderr, "zelmir: another zelmir mkdata is making the files in %s; try again when it has ended\n",
                 where.c_str());
    return 1;
  }
  std::vector<builder::DatabaseOutcome> outcomes;
  const std::string error = builder::makeDatabaseFiles(options, outcomes);
  if (!error.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", error.c_str());
    return 1;
  }
  if (outcomes.empty()) std::printf("%s: no database files\n", system.c_str());
  int undone = 0;
  for (const builder::DatabaseOutcome& o : outcomes) {
    if (builder::leftUndone(o.action)) {
      std::fprintf(stderr, "zelmir: %s\n", o.message.c_str());
      // What a migration would lose, record by record.
      if (o.action == builder::DatabaseAction::kRefused)
        for (const std::string& loss : o.losses) std::fprintf(stderr, "zelmir: %s: %s\n", o.path.c_str(), loss.c_str());
      ++undone;
    } else {
      std::printf("%s\n", o.message.c_str());
      // Lost with --allow-loss: still named, so that the user can look
      // them up in the .OLD file.
      if (o.action == builder::DatabaseAction::kMigrated)
        for (const std::string& loss : o.losses) std::printf("%s: lost: %s\n", o.path.c_str(), loss.c_str());
    }
  }
  if (undone > 0) std::fprintf(stderr, "zelmir: %d of %zu database files left undone\n", undone, outcomes.size());
  return undone > 0 ? 1 : 0;
}

}  // namespace zelmir::tools
