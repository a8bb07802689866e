// The ISAM layer: the program's own way to the keyed index service, driven
// by two-letter operation codes. The caller sets the inputs among the
// variables below, runs the layer and tests IsamResult: 51 (not found, end
// of list) is handled in place, 71 goes to the ISAM error report
// (isam_report.h). The layer owns one request block and reuses it, so
// KeyLength and DupFlag keep the values of the last "OC" or "OO".
#pragma once

#include <string>

#include "orla/request_block.h"

namespace zelmir::orla {

constexpr int kIsamDone = 0;
constexpr int kIsamNotFound = 51;
constexpr int kIsamFailed = 71;

// The operation table: "OC" 1, "OO" 2, "CL" 3, and the code found in
// "SKSGSNSPSFSLSASDFN" at character position p: (p - 1) / 2 + 4 rounded to
// the nearest integer, halves to even. op is taken as a 2-character field
// (cut, or filled with blanks). Returns 0 for a code not in the table.
int isamFunctionCode(const std::string& op);

struct IsamLayer {
  std::string IsamOp;      // operation code
  std::string IsamFile;    // file path and name ("OC", "OO")
  std::string IsamKey;     // key in; replaced by the key found
  std::string IsamDup;     // duplicate flag ("OC")
  int IsamChannel = 0;
  int IsamKeyLength = 0;   // key length ("OC")
  int IsamRecordIn = 0;
  int IsamResult = 0;      // 0 done, 51 not found, 71 failed
  int IsamRecordOut = 0;   // record number of the key found

  // One run. On success of "SK" ... "SL" and "FN", IsamKey is the key found
  // (all 110 characters; in a "D" file cut to KeyLength - 2, dropping the
  // discriminator) and IsamRecordOut its record number; otherwise both are
  // unchanged. An operation code not in the table does not reach the
  // service: it goes straight to the ISAM error report with code 1, which
  // does not return.
  void run();

  // The layer's request block as the last run left it.
  const OrlaRequest& request() const { return block_; }

 private:
  OrlaRequest block_;
};

// The program's one set of ISAM variables.
IsamLayer& theIsam();

}  // namespace zelmir::orla
