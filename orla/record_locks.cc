/*
 * Takes operating-system record locks through a replaceable locker and notes them in a fixed table
 * while slots last, so that they can be given back later. The table and the locker are
 * function-local statics, built on first use. Unlocking walks the table and clears the slots it
 * releases.
 */
#include "orla/record_locks.h"

#include "console/console.h"
#include "console/file_table.h"

namespace zelmir::orla {
namespace {

std::array<LockSlot, kLockSlots>& table() {
  static std::array<LockSlot, kLockSlots> slots{};
  return slots;
}

RecordLocker& locker() {
  static RecordLocker current = numberedFileLocker();
  return current;
}

bool free(const LockSlot& s) { return s.first == 0 && s.second == 0; }

void release(LockSlot& slot) {
  // Must come before the slot is cleared, because unlock needs the numbers still in it.
  if (locker().unlock) locker().unlock(slot.first, slot.second);
  slot = LockSlot{0, 0};
}

}  // namespace

void setRecordLocker(RecordLocker l) {
  locker() = l.lock ? std::move(l) : numberedFileLocker();
}

// A keyed close of a numbered file, and the program's close-down, release
// the locks recorded here.
static void hookOnce() {
  // Set before registering, so the console gets the hooks once however many locks are taken.
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  console::setKeyedCloseHook([] { OrlaUnlockAll(); });
  console::registerCloser([] { OrlaUnlockAll(); });
}

void OrlaLock(int fileNumber, int record, int& result) {
  hookOnce();
  result = 1;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    if (!locker().lock || !locker().lock(fileNumber, record)) continue;
    result = 0;
    for (LockSlot& slot : table()) {
      if (free(slot)) {
        slot = LockSlot{static_cast<int16_t>(fileNumber), static_cast<int16_t>(record)};
        break;
      }
    }
    return;
  }
}

void OrlaUnlock(int fileNumber, int record) {
  for (LockSlot& slot : table()) {
    if (free(slot) || slot.first != fileNumber) continue;
    // No return here: one file may fill several slots, and the walk must reach them all.
    if (record <= 0) {
      release(slot);
    } else if (slot.second == record) {
      release(slot);
      return;
    }
  }
}

void OrlaUnlockAll() {
  for (LockSlot& slot : table())
    if (!free(slot)) release(slot);
}

const std::array<LockSlot, kLockSlots>& lockTable() { return table(); }

}  // namespace zelmir::orla
