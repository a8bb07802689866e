// FILE, the numbered files: a program opens a file under a number (1..255)
// and reads or writes it through that number until it closes it. Kinds:
// text input ("I"), text output ("O", the file is created or emptied) and
// record files of a fixed record length (any other mode, created when
// missing). Opening and closing never raise an error: they answer with a
// status.
//
// Shared opening ("Y") maps the lock modes to advisory whole-file locks
// (flock), taken without waiting: 1 (deny read and write) and 3 (deny read)
// take an exclusive lock, 2 (deny write) a shared one, 0 and 4 none.
// Record locks are advisory byte-range locks (fcntl) of one record; like
// all such locks they belong to the process, and closing the file releases
// them.
//
// Closing with the keyed flag "Y" first runs the keyed-close hook, through
// which the keyed record layer releases its record locks. The table closes
// every file when the program closes everything.
#pragma once

#include <functional>
#include <string>

#include "console/text_file.h"

namespace zelmir::console {

constexpr int kMaxFileNumber = 255;

// result = 1 when the file is open under the number; 0 when opening failed:
// number outside 1..255 or already in use, a missing input file, no
// permission, a lock held by another process. Record length 0 for a record
// file means 128 bytes.
void FileOpen(const std::string& name, int fileNumber, const std::string& mode, int recordLength,
              const std::string& shared, int lockMode, int& result);

// Closes the file of that number (nothing when none is open). With keyed
// flag "Y" the keyed-close hook runs first.
void FileClose(int fileNumber, const std::string& keyedFlag);

// Closes every numbered file (the program-wide closer).
void FileCloseAll();

// The routine FileClose runs for keyed flag "Y" (the keyed record layer
// installs one that releases its record locks). Replaces any earlier one.
void setKeyedCloseHook(std::function<void()> hook);

// Access to an open file; nullptr when the number is not open as that kind.
TextFileReader* inputFile(int fileNumber);
TextFileWriter* outputFile(int fileNumber);

// Record files. Records count from 1. readRecord gives false when the
// number is not an open record file, the record number is below 1 or the
// read failed; a record (partly) past the end reads as code-0 bytes.
// writeRecord writes exactly one record (bytes cut or filled with code 0)
// and gives false on any failure.
bool readRecord(int fileNumber, long record, std::string& bytes);
bool writeRecord(int fileNumber, long record, const std::string& bytes);
int recordLength(int fileNumber);  // 0 when not an open record file

// Locks or releases one record of an open record file without waiting.
// False when the number is not an open record file, the record number is
// below 1, or (lock) another process holds the record.
bool lockRecord(int fileNumber, long record);
bool unlockRecord(int fileNumber, long record);

}  // namespace zelmir::console
