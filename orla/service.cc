#include "orla/service.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/file_names.h"
#include "orla/orla_file.h"

namespace zelmir::orla {
namespace {

struct Channel {
  std::unique_ptr<OrlaFile> file;
  // Holds the key itself and no reference to an entry, so stepping still works after that entry
  // has been deleted.
  std::optional<std::string> position;  // key of the last entry a search returned
};

std::map<int, Channel>& channels() {
  static std::map<int, Channel> table;
  return table;
}

// Closing every channel must happen on every way out of the program.
void registerOnce() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  console::registerCloser([] { closeAllChannels(); });
}

void clearOut(OrlaRequest& r) {
  r.keyOut.fill('\0');
  r.recordOut = 0;
}

// Early returns set a code and leave the table untouched; the channel is entered at the end, once
// create or open has succeeded. Create takes key length and flag from the caller, while open fills
// them in from the file.
void bind(OrlaRequest& r, bool create) {
  // Create checks its key length and flag before the channel, and a bound
  // channel is "in use" even when no other channel is free.
  if (create) {
    const char flag = r.dupFlag == '\0' ? 'U' : r.dupFlag;
    if (r.keyLength < 1 || r.keyLength > kKeyWidth) {
      r.errorCode = err::kBadKeyLength;
      return;
    }
    if (flag != 'U' && flag != 'u' && flag != 'D' && flag != 'd') {
      r.errorCode = err::kBadDupFlag;
      return;
    }
  }
  if (r.channel >= 1 && r.channel <= kMaxChannelNumber && channels().count(r.channel)) {
    r.errorCode = err::kChannelInUse;
    return;
  }
  if (r.channel < 1 || r.channel > kMaxChannelNumber ||
      static_cast<int>(channels().size()) >= kMaxOpenChannels) {
    r.errorCode = err::kNoFreeChannel;
    return;
  }
  // A leading "?" marks a marked file and is not part of the path, so create resolves such a name
  // further down, after taking the "?" off. Open passes it on unresolved.
  std::string path = fileNameText(r);
  // Names resolve without regard to case, an exact match first.
  if (!path.empty() && path.front() != '?') path = console::resolveFileName(path);
  std::unique_ptr<OrlaFile> file;
  if (create) {
    std::string mark;
    if (!path.empty() && path.front() == '?') {
      path = console::resolveFileName(path.substr(1));
      const std::string key = keyText(r.keyIn);
      mark = key.substr(0, key.find('\0'));
    }
    if (path.empty()) {
      r.errorCode = err::kCreateFailed;
      return;
    }
    r.errorCode = OrlaFile::create(path, r.keyLength, r.dupFlag == '\0' ? 'U' : r.dupFlag, mark, file);
  } else {
    r.errorCode = path.empty() ? err::kOpenFailed : OrlaFile::open(path, file);
    if (r.errorCode == err::kOk) {
      // Replaces whatever the caller left in these fields with the file's own settings.
      r.dupFlag = file->dupFlag();
      r.keyLength = static_cast<int16_t>(file->keyLength());
      setKey(r.keyOut, file->mark());
    }
  }
  if (r.errorCode == err::kOk) channels()[r.channel] = Channel{std::move(file), std::nullopt};
}

void search(OrlaRequest& r, Channel& ch) {
  OrlaFile& file = *ch.file;
  // Cut to the file's key length: with length 4, a KeyIn of "AB" searches for "AB" and two code 0.
  const std::string key = keyText(r.keyIn, file.keyLength());
  using Seek = OrlaFile::Seek;
  OrlaFile::Entry entry;
  switch (r.functionCode) {
    case fn::kFindKey: r.errorCode = file.seek(Seek::kEqual, key, entry); break;
    case fn::kSearch: r.errorCode = file.seek(Seek::kAtLeast, key, entry); break;
    case fn::kFindAfter: r.errorCode = file.seek(Seek::kAfter, key, entry); break;
    case fn::kFindBefore: r.errorCode = file.seek(Seek::kBefore, key, entry); break;
    case fn::kFirst: r.errorCode = file.seek(Seek::kFirst, key, entry); break;
    case fn::kLast: r.errorCode = file.seek(Seek::kLast, key, entry); break;
    case fn::kNext:
      // With a position the caller's key plays no part; the step starts from the stored key.
      r.errorCode = ch.position ? file.seek(Seek::kAfter, *ch.position, entry)
                                : file.seek(Seek::kFirst, key, entry);
      break;
    case fn::kPrevious:
      r.errorCode = ch.position ? file.seek(Seek::kBefore, *ch.position, entry)
                                : file.seek(Seek::kLast, key, entry);
      break;
  }
  // A miss clears the output fields but keeps the position, so running off the end still allows a
  // step back.
  if (r.errorCode != err::kOk) {
    clearOut(r);
    return;
  }
  setKey(r.keyOut, entry.key);
  r.recordOut = entry.record;
  // Moved last, because keyOut is filled from the same string.
  ch.position = std::move(entry.key);
}

}  // namespace

// Destroys the file objects together with their positions, so a channel bound again starts without
// one.
void closeAllChannels() { channels().clear(); }

namespace {

OrlaFile* channelFile(int channel) {
  const auto it = channels().find(channel);
  return it == channels().end() ? nullptr : it->second.file.get();
}

}  // namespace

int16_t OrlaBeginGroup(int channel) {
  OrlaFile* file = channelFile(channel);
  return file ? file->beginGroup() : err::kChannelNotOpen;
}

int16_t OrlaBeginRead(int channel) {
  OrlaFile* file = channelFile(channel);
  return file ? file->beginRead() : err::kChannelNotOpen;
}

int16_t OrlaCommitGroup(int channel) {
  OrlaFile* file = channelFile(channel);
  return file ? file->commitGroup() : err::kChannelNotOpen;
}

void OrlaRollBackGroup(int channel) {
  if (OrlaFile* file = channelFile(channel)) file->rollBackGroup();
}

void rollBackAllGroups() {
  for (auto& [number, channel] : channels())
    if (channel.file->inGroup()) channel.file->rollBackGroup();
}

void OrlaService(OrlaRequest& r) {
  registerOnce();
  r.errorCode = err::kOk;
  switch (r.functionCode) {
    case fn::kCreate: bind(r, true); return;
    case fn::kOpen: bind(r, false); return;
    // Erasing a channel that is not bound does nothing, and the code stays 0.
    case fn::kClose: channels().erase(r.channel); return;
    case fn::kCloseAll: closeAllChannels(); return;
    case fn::kFindKey: case fn::kSearch: case fn::kNext: case fn::kPrevious: case fn::kFirst:
    case fn::kLast: case fn::kAdd: case fn::kDelete: case fn::kFindAfter: case fn::kFindBefore:
    case fn::kRewrite:
      break;
    default:
      r.errorCode = err::kUnknownFunction;
      return;
  }
  const auto it = channels().find(r.channel);
  if (it == channels().end()) {
    r.errorCode = err::kChannelNotOpen;
    // Changing functions have no output, so their requests keep the keyOut and recordOut of an
    // earlier search.
    if (r.functionCode != fn::kAdd && r.functionCode != fn::kDelete &&
        r.functionCode != fn::kRewrite)
      clearOut(r);
    return;
  }
  Channel& ch = it->second;
  if (r.functionCode != fn::kAdd && r.functionCode != fn::kDelete &&
      r.functionCode != fn::kRewrite) {
    search(r, ch);
    return;
  }
  const std::string key = keyText(r.keyIn, ch.file->keyLength());
  switch (r.functionCode) {
    case fn::kAdd: r.errorCode = ch.file->add(key, r.recordIn); break;
    case fn::kDelete: r.errorCode = ch.file->remove(key, r.recordIn); break;
    // Reached by rewrite alone: unknown codes were refused above, and searches have already
    // returned.
    default: r.errorCode = ch.file->rewrite(key, r.recordIn); break;
  }
}

}  // namespace zelmir::orla
