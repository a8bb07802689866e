// ORLA3, the call module: one entry routine per service operation, used by
// the pick lists. The module owns one request block and reuses it for every
// call; it prepares the block before each call (file name filled with code
// 0, flag cut to one character, keys cut or filled to 110) and afterwards
// cuts KeyOut to the key length of the file most recently created or opened
// through it before copying it to the caller's key-out argument. All
// dictionary files are "U" files of key length 110, so one block serves
// every channel.
//
// The module also holds the fatal ORLA report (orla_fatal.h) and the
// record-lock table (record_locks.h).
//
// Every "status" receives the service's ErrorCode: 0 done, 4 not found,
// anything else a failure (service.h). Record numbers are 16-bit; larger
// values are cut to 16 bits as the service stores them.
#pragma once

#include <string>

#include "orla/orla_fatal.h"
#include "orla/record_locks.h"
#include "orla/request_block.h"

namespace zelmir::orla {

// Function 1 on the channel of the module's previous request (the routine
// takes none). DupFlag "U" when dupAllowed is 0, else "D".
void OrlaCreate(const std::string& name, int dupAllowed, int keyLength, int& status);
// Function 1 with FileName "?" + name, KeyLength 1 and KeyIn text: a file
// carrying a mark text that open returns in KeyOut. No caller in the suite.
void OrlaCreateMarked(const std::string& name, int dupAllowed, const std::string& text,
                      int& status);
// Function 2. dupAllowed = 0 for a "U" file, else 1; keyLength as created.
void OrlaOpen(const std::string& name, int& channel, int& dupAllowed, int& keyLength,
              int& status);
// Function 3; no status.
void OrlaClose(int channel);
// Function 4: the key equal to key; record receives its record number.
void OrlaFindKey(int channel, const std::string& key, int& record, int& status);
// Function 5: the first key >= key.
void OrlaSearch(int channel, const std::string& key, int record, std::string& keyOut,
                int& recordOut, int& status);
// Function 6: the entry after the channel's position.
void OrlaNext(int channel, std::string& keyOut, int& recordOut, int& status);
// Function 12: the first key > key.
void OrlaFindAfter(int channel, const std::string& key, int record, std::string& keyOut,
                   int& recordOut, int& status);
// Function 7: the entry before the channel's position.
void OrlaPrevious(int channel, std::string& keyOut, int& recordOut, int& status);
// Function 14: the last key < key.
void OrlaFindBefore(int channel, const std::string& key, int record, std::string& keyOut,
                    int& recordOut, int& status);
// Function 10: adds (key, record); 9 when a "U" file has the key.
void OrlaAddKey(int channel, const std::string& key, int record, int& status);
// Function 15: sets the record number of the existing entry key to record.
void OrlaKey15(int channel, const std::string& key, int record, int& status);
// Function 11: deletes the entry key; 13 when absent.
void OrlaDeleteKey(int channel, const std::string& key, int record, int& status);
// Function 13: closes every channel of the program.
void OrlaCloseAll();

// The module's request block as the last call left it (the fatal report
// prints it).
const OrlaRequest& orla3Block();

}  // namespace zelmir::orla
