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

// Function 13 without a request block: closes every channel. Registered
// with the console's closers on the first request.
void closeAllChannels();

}  // namespace zelmir::orla
