/*
 * Wraps the service in plain routines that share one static request block. Each routine sets what
 * its function needs, lets call() fill in the rest and run the service, then copies results out of
 * the block. Because the block persists, the channel, key length and flag of one call can affect
 * the next, and the module is not meant for concurrent use.
 */
#include "orla/orla3.h"

#include <cstdint>

#include "orla/service.h"

namespace zelmir::orla {
namespace {

OrlaRequest& block() {
  static OrlaRequest request;
  return request;
}

int16_t channelNumber(int channel) {
  // A number outside 16 bits must not wrap onto another channel.
  return channel >= INT16_MIN && channel <= INT16_MAX ? static_cast<int16_t>(channel) : -1;
}

// Prepares the block for one call and runs it; returns ErrorCode.
int call(int16_t function, int channel, const std::string& key, int record) {
  // File name, flag and key length are not touched here, so create and open must set them first.
  OrlaRequest& r = block();
  r.functionCode = function;
  r.channel = channelNumber(channel);
  setKey(r.keyIn, key);
  r.recordIn = static_cast<int16_t>(record);
  OrlaService(r);
  return r.errorCode;
}

// The key-out cut after a search.
void keyOutInto(std::string& keyOut, int& recordOut) {
  // Runs whatever the status, so after a miss the caller's variables hold what the block contains;
  // test status before using them. The length is that of the last create or open, not of the
  // channel searched.
  keyOut = keyText(block().keyOut, block().keyLength);
  recordOut = block().recordOut;
}

void create(const std::string& name, int dupAllowed, int keyLength, const std::string& text,
            int& status) {
  OrlaRequest& r = block();
  setFileName(r, name);
  setDupFlag(r, dupAllowed == 0 ? "U" : "D");
  r.keyLength = static_cast<int16_t>(keyLength);
  // r.channel is still the previous request's channel: after OrlaClose(4) the file is created on
  // channel 4.
  status = call(fn::kCreate, r.channel, text, r.recordIn);
}

}  // namespace

const OrlaRequest& orla3Block() { return block(); }

void OrlaCreate(const std::string& name, int dupAllowed, int keyLength, int& status) {
  create(name, dupAllowed, keyLength, "", status);
}

void OrlaCreateMarked(const std::string& name, int dupAllowed, const std::string& text,
                      int& status) {
  create("?" + name, dupAllowed, 1, text, status);
}

void OrlaOpen(const std::string& name, int& channel, int& dupAllowed, int& keyLength,
              int& status) {
  OrlaRequest& r = block();
  setFileName(r, name);
  status = call(fn::kOpen, channel, "", r.recordIn);
  // Copied back on failure too, so a channel outside 16 bits returns as -1. The flag and length
  // below change on success alone.
  channel = r.channel;
  if (status == 0) {
    dupAllowed = r.dupFlag == 'U' || r.dupFlag == 'u' ? 0 : 1;
    keyLength = r.keyLength;
  }
}

void OrlaClose(int channel) { call(fn::kClose, channel, "", 0); }

void OrlaFindKey(int channel, const std::string& key, int& record, int& status) {
  status = call(fn::kFindKey, channel, key, record);
  // record goes in as the request's record and is overwritten even when the key is not found.
  record = block().recordOut;
}

void OrlaSearch(int channel, const std::string& key, int record, std::string& keyOut,
                int& recordOut, int& status) {
  status = call(fn::kSearch, channel, key, record);
  keyOutInto(keyOut, recordOut);
}

void OrlaNext(int channel, std::string& keyOut, int& recordOut, int& status) {
  // Key and record are blank because the channel's own position decides the entry.
  status = call(fn::kNext, channel, "", 0);
  keyOutInto(keyOut, recordOut);
}

void OrlaFindAfter(int channel, const std::string& key, int record, std::string& keyOut,
                   int& recordOut, int& status) {
  status = call(fn::kFindAfter, channel, key, record);
  keyOutInto(keyOut, recordOut);
}

void OrlaPrevious(int channel, std::string& keyOut, int& recordOut, int& status) {
  status = call(fn::kPrevious, channel, "", 0);
  keyOutInto(keyOut, recordOut);
}

void OrlaFindBefore(int channel, const std::string& key, int record, std::string& keyOut,
                    int& recordOut, int& status) {
  status = call(fn::kFindBefore, channel, key, record);
  keyOutInto(keyOut, recordOut);
}

void OrlaAddKey(int channel, const std::string& key, int record, int& status) {
  status = call(fn::kAdd, channel, key, record);
}

void OrlaKey15(int channel, const std::string& key, int record, int& status) {
  status = call(fn::kRewrite, channel, key, record);
}

void OrlaDeleteKey(int channel, const std::string& key, int record, int& status) {
  status = call(fn::kDelete, channel, key, record);
}

// Leaves channel 0 in the block, which an OrlaCreate straight afterwards would use.
void OrlaCloseAll() { call(fn::kCloseAll, 0, "", 0); }

}  // namespace zelmir::orla
