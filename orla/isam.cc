/*
 * Translates a two-letter operation into one service request and the service's answer into the
 * three ISAM results. run() fills the layer's block from the public variables, calls OrlaService
 * and copies key and record back after a successful search. File name, key length and flag are set
 * just for the operations that need them; otherwise the block keeps its earlier values.
 */
#include "orla/isam.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "orla/isam_report.h"
#include "orla/service.h"

namespace zelmir::orla {

int isamFunctionCode(const std::string& op) {
  std::string code = op.substr(0, 2);
  code.resize(2, ' ');
  if (code == "OC") return fn::kCreate;
  if (code == "OO") return fn::kOpen;
  if (code == "CL") return fn::kClose;
  constexpr std::string_view kCodes = "SKSGSNSPSFSLSASDFN";
  const size_t at = kCodes.find(code);
  if (at == std::string_view::npos) return 0;
  // A match at an odd offset (e.g. "KS") lands on a half: round to even.
  const double p = static_cast<double>(at + 1);
  // "SG" is at p = 3 and gives 5; "GS" is at p = 4, gives 5.5 and becomes 6. This relies on the
  // default rounding mode.
  return static_cast<int>(std::nearbyint((p - 1) / 2 + 4));
}

void IsamLayer::run() {
  OrlaRequest& r = block_;
  r.channel = IsamChannel >= INT16_MIN && IsamChannel <= INT16_MAX ? static_cast<int16_t>(IsamChannel) : -1;
  setKey(r.keyIn, IsamKey);
  r.recordIn = static_cast<int16_t>(IsamRecordIn);
  const int function = isamFunctionCode(IsamOp);
  if (function == 0) {
    r.errorCode = err::kUnknownFunction;
    IsamResult = kIsamFailed;
    IsamErrorReport(err::kUnknownFunction);
  }
  r.functionCode = static_cast<int16_t>(function);
  if (function == fn::kCreate) {
    setFileName(r, IsamFile);
    r.keyLength = static_cast<int16_t>(IsamKeyLength);
    setDupFlag(r, IsamDup);
  } else if (function == fn::kOpen) {
    setFileName(r, IsamFile);
  }
  OrlaService(r);
  IsamResult = r.errorCode == err::kOk         ? kIsamDone
               : r.errorCode == err::kNotFound ? kIsamNotFound
                                               : kIsamFailed;
  // Function 12 lies outside the range 4 to 9 and needs its own test.
  const bool search = (function >= fn::kFindKey && function <= fn::kLast) ||
                      function == fn::kFindAfter;
  if (IsamResult != kIsamDone || !search) return;
  IsamKey = keyText(r.keyOut);
  IsamRecordOut = r.recordOut;
  // The service accepted "d" for "D" at create; both carry a discriminator.
  if (r.dupFlag == 'D' || r.dupFlag == 'd') IsamKey.resize(std::max(0, r.keyLength - 2));
}

IsamLayer& theIsam() {
  static IsamLayer layer;
  return layer;
}

}  // namespace zelmir::orla
