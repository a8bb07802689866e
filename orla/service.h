// The keyed index service: one entry point taking the ten-field request
// block, as every program reached the resident service. It is linked into
// the program; the channels (1 to 255, up to 64 bound at once) belong to
// the process, and each keeps its current position: the entry returned by
// its last successful search, from which "SN" and "SP" move. A channel
// without a position (just opened) answers "SN" with the first entry and
// "SP" with the last.
//
// Functions 8 and 9 return the first and the last entry. Function 15 sets
// the record number of an existing entry (KeyIn) to RecordIn in place; an
// absent key gives 4.
//
// Not thread-safe; one request at a time, like the original.
#pragma once

#include "orla/request_block.h"

namespace zelmir::orla {

constexpr int kMaxChannelNumber = 255;
constexpr int kMaxOpenChannels = 64;

// Executes request.functionCode and sets request.errorCode (0 success, 4
// not found, else the service's error codes). Searches set keyOut and
// recordOut on success and clear them on a miss; "OO" sets dupFlag,
// keyLength and keyOut (the file's mark text). A file name beginning with
// "?" creates a marked file: the rest is the path, KeyIn up to its first
// code 0 the mark.
void OrlaService(OrlaRequest& request);

// Grouping requests into one transaction, beside the request block (whose
// functions stay as they are for every caller that does not group). On a
// channel between OrlaBeginGroup and OrlaCommitGroup every add and delete
// is one transaction: a kill, a full disk or a store fault leaves the
// file's old state or all of the group. A change refused without changing
// anything (9, 13) leaves the group going; any other failure of a change
// rolls the whole group back at once, every later change of the group
// answers with that code and so does the commit. A read group
// (OrlaBeginRead) sees one state of the file for all its searches. Groups
// nest by count; closing a channel (3, 13) rolls its open group back.
//
// Each returns 0, or 10 when the channel is not open; OrlaBeginGroup also
// 27 (the file is locked by another program past the busy timeout) and 26,
// OrlaCommitGroup the group's fault (orla_file.h).
int16_t OrlaBeginGroup(int channel);
int16_t OrlaBeginRead(int channel);
int16_t OrlaCommitGroup(int channel);
// Rolls the channel's write group back (it stays open by count until its
// ends, refusing changes); a read group is ended by OrlaCommitGroup alone.
void OrlaRollBackGroup(int channel);
// Rolls back every open group of the program at once, as a failure's
// report begins, so that no other program waits on its locks meanwhile.
void rollBackAllGroups();

// Function 13 without a request block: closes every channel. Registered
// with the console's closers on the first request.
void closeAllChannels();

}  // namespace zelmir::orla
