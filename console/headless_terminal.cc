#include "console/headless_terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/screen_dump.h"
#include "console/terminate_signal.h"

namespace zelmir::console {

namespace {
constexpr int64_t kLongWaitTailMs = 2000;
}  // namespace

// The dump is opened close-on-exec: the next program of a hand-over opens
// it for itself.
HeadlessTerminal::HeadlessTerminal(KeyScript script, const VideoBuffer& live, Options options)
    : HeadlessTerminal(KeyScriptReader(std::move(script)), live, std::move(options)) {}

HeadlessTerminal::HeadlessTerminal(KeyScriptReader script, const VideoBuffer& live, Options options)
    : script_(std::move(script)),
      waitLeftMs_(options.waitLeftMs),
      live_(live),
      nextScreen_(options.firstScreen),
      clockMs_(options.clockMs),
      discard_(options.discardDump) {
  if (!options.dumpPath.empty()) {
    dump_ = std::fopen(options.dumpPath.c_str(), options.appendDump ? "abe" : "wbe");
    if (!dump_) error_ = "cannot write screen file " + options.dumpPath + ": " + std::strerror(errno);
  }
}

HeadlessTerminal::~HeadlessTerminal() {
  if (dump_) std::fclose(dump_);
}

void HeadlessTerminal::present(const VideoBuffer&) {}

void HeadlessTerminal::writeScreen(const VideoBuffer& screen, int64_t waitSeconds) {
  std::string text = formatScreenDump(screen, nextScreen_++, clockMs_ / 1000, waitSeconds);
  if (dump_) {
    // Flushed at once: an exec or a crash keeps every screen written so far.
    std::fwrite(text.data(), 1, text.size(), dump_);
    std::fflush(dump_);
  } else if (!discard_) {
    memoryDump_ += text;
  }
}

ReadStatus HeadlessTerminal::readKey(Key& key, int timeoutMs) {
  if (terminateRequested()) return ReadStatus::kTerminate;
  int64_t budget = timeoutMs;
  while (const ScriptItem* item = script_.peek()) {
    switch (item->kind) {
      case ScriptItem::Kind::kSnap:
        writeScreen(live_, -1);
        script_.pop();
        break;
      case ScriptItem::Kind::kKey:
        key = item->key;
        script_.pop();
        return ReadStatus::kKey;
      case ScriptItem::Kind::kWait:
        if (waitLeftMs_ < 0) waitLeftMs_ = item->seconds * 1000;
        if (timeoutMs >= 0 && waitLeftMs_ > budget) {
          // All but the last two seconds pass at once: a program that wakes
          // every second would otherwise take a turn for each of them.
          const int64_t passed = std::max(budget, waitLeftMs_ - kLongWaitTailMs);
          clockMs_ += passed;
          waitLeftMs_ -= passed;
          return ReadStatus::kTimeout;
        }
        clockMs_ += waitLeftMs_;
        if (timeoutMs >= 0) budget -= waitLeftMs_;
        waitLeftMs_ = -1;
        script_.pop();
        break;
    }
  }
  if (!ended_) {
    ended_ = true;
    writeScreen(live_, -1);
  }
  return ReadStatus::kScriptEnd;
}

bool HeadlessTerminal::keyWaiting() {
  // Snaps before the key do not hide it; a wait does (the key comes later).
  for (size_t i = 0; const ScriptItem* item = script_.peek(i); ++i) {
    if (item->kind == ScriptItem::Kind::kSnap) continue;
    return item->kind == ScriptItem::Kind::kKey && item->ahead;
  }
  return false;
}

void HeadlessTerminal::suspend(std::string_view) {
  if (dump_) std::fflush(dump_);
}

double HeadlessTerminal::secondsSinceMidnight() {
  return static_cast<double>(clockMs_ % (86400 * 1000)) / 1000.0;
}

void HeadlessTerminal::waitSeconds(const VideoBuffer& screen, int seconds) {
  if (seconds < 0) seconds = 0;
  writeScreen(screen, seconds);
  clockMs_ += int64_t{seconds} * 1000;
}

std::string HeadlessTerminal::remainingScript() {
  KeyScript rest;
  for (size_t i = 0; const ScriptItem* item = script_.peek(i); ++i) rest.push_back(*item);
  // A wait already under way carries over with what is left of it.
  if (!rest.empty() && waitLeftMs_ >= 0) rest.front().seconds = (waitLeftMs_ + 999) / 1000;
  return formatKeyScript(rest);
}

}  // namespace zelmir::console
