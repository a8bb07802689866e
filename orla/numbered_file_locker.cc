// Record locks on the numbered files of the FILE module: an fcntl lock of
// the record's bytes, taken without waiting.
#include "console/file_table.h"
#include "orla/record_locks.h"

namespace zelmir::orla {

RecordLocker numberedFileLocker() {
  return RecordLocker{
      [](int fileNumber, int record) { return console::lockRecord(fileNumber, record); },
      [](int fileNumber, int record) { console::unlockRecord(fileNumber, record); }};
}

}  // namespace zelmir::orla
