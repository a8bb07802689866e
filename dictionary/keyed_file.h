// A keyed file of the suite's own (a screen's .VP, a report's .RV, the
// program definition file) on one ORLA channel, through the ISAM layer:
// create, open, close, add a key and walk the keys from a starting key.
// Every such file is a "U" file of key length 110 whose keys are the
// records (record number 1). A "not found" answer ends a walk; any other
// failure goes to the fault handler when one is set (the operation then
// answers as "not found"), else to the ISAM error report, which does not
// return. The generator reports ORLA faults in its error listing and the
// definition writer refuses to go on; both set a handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/file_hold.h"
#include "orla/isam.h"

namespace zelmir::dictionary {

constexpr int kKeyedRecordLength = 110;

class KeyedFile {
 public:
  explicit KeyedFile(int channel, orla::IsamLayer& isam = orla::theIsam())
      : channel_(channel), isam_(isam) {}

  // Called with the service's error code of a failed operation.
  using FaultHandler = std::function<void(int code)>;
  void setFaultHandler(FaultHandler handler) { fault_ = std::move(handler); }
  // The service's error code of the last operation (0 when it was done).
  int lastError() const { return isam_.request().errorCode; }

  // "OC" with key length 110 and flag "U"; the new file is then open on the
  // channel. True when done.
  bool create(const std::string& path);
  // "OO". True when done (false: the file is missing or not an ORLA file).
  // Takes a file of any key length (the reserved-word file has 10).
  bool open(const std::string& path);
  // "OO" of a file of this layout: one whose key length is not 110 is
  // closed again and refused (false, with wrongKeyLength() its length), so
  // that no statement is ever read cut to a shorter key or written into it.
  bool openOfLayout(const std::string& path);
  // Creates a file at path that never replaces one there: the file is made
  // beside path under a name of its own, given its first keys, closed and
  // only then moved to path, so that path is never an empty or half-made
  // file, not even after a kill or on a full disk. When hold is given, it
  // is taken on the new file before the file can be seen under path.
  // Nothing is left open on the channel.
  enum class Created { kCreated, kExists, kFailed };
  Created createNew(const std::string& path, const std::vector<std::string>& keys = {},
                    console::FileHold* hold = nullptr);
  // openOfLayout, then every search until the channel closes sees one state of the
  // file (a read group): a reader never meets half of another program's
  // action. True when open.
  bool openToRead(const std::string& path);
  // The same for a file already open on the channel: one state from now on
  // until it closes.
  void readOneState();
  // Open (as openOfLayout), or create (createNew) and open when it does not
  // exist; a file that exists but does not open is left as it is. True when
  // open.
  bool openOrCreate(const std::string& path);
  // The key length of the file the last openOfLayout refused for it; 0
  // when it refused none.
  int wrongKeyLength() const { return wrongKeyLength_; }
  void close();

  // "SA" of the key (filled to 110 with code 0 by the layer).
  void add(const std::string& key);
  // "SD" of the key as it was read; a key that is not there is "not found".
  void remove(const std::string& key);
  // "SG": the first key not below `from`; false when there is none.
  bool first(const std::string& from, std::string& key);
  // "SN": the key after the last one found; false at the end.
  bool next(std::string& key);

 private:
  bool run(const char* op, const std::string& key);
  int channel_;
  orla::IsamLayer& isam_;
  FaultHandler fault_;
  int wrongKeyLength_ = 0;
};

}  // namespace zelmir::dictionary
