// The record-lock table of ORLA3: up to 100 (data-file number, record
// number) pairs whose records this program holds locked on the numbered data
// files. A slot holding 0 is free. The locks themselves are operating-system
// record locks taken through a RecordLocker; by default it locks the
// record's byte range on the numbered file's descriptor.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace zelmir::orla {

constexpr int kLockSlots = 100;
constexpr int kLockAttempts = 10;

// The operating-system side: one attempt to lock a record (true when
// locked) and the release of one (failures ignored).
struct RecordLocker {
  std::function<bool(int fileNumber, int record)> lock;
  std::function<void(int fileNumber, int record)> unlock;
};
// The default: locks on the numbered files of the FILE module.
RecordLocker numberedFileLocker();
// Replaces the locker (tests, or a program with its own files). An empty
// locker restores the default.
void setRecordLocker(RecordLocker locker);

// result = 1, then up to 10 attempts to lock the record; on success result
// = 0 and the pair goes into the first free slot. With every slot taken the
// lock is kept and nothing recorded.
void OrlaLock(int fileNumber, int record, int& result);
// record > 0: releases the one slot holding exactly (fileNumber, record);
// without one nothing happens. record <= 0: releases every lock of the file.
void OrlaUnlock(int fileNumber, int record);
// Releases every recorded lock and frees all slots.
void OrlaUnlockAll();

// The table as it stands (tests and diagnostics).
using LockSlot = std::pair<int16_t, int16_t>;
const std::array<LockSlot, kLockSlots>& lockTable();

}  // namespace zelmir::orla
