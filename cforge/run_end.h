// The two ways a generation run ends besides the normal end: the abort end
// (Tab while lines were written, or a run-time error once it has been shown)
// closes every ORLA channel and file, deletes the parameter file "qxf.$$$"
// and hands back to the build with status 2.
#pragma once

#include "console/runtime_error.h"

namespace zelmir::cforge {

constexpr int kExitNormal = 0;
constexpr int kExitRefused = 1;  // the request file was refused
constexpr int kExitAborted = 2;

// Closes everything and deletes "qxf.$$$" in the current directory (a
// failure to delete is ignored). Returns kExitAborted.
int abortEnd();

// The run-time error path: the bell three times, the error shown (with its
// number, location and the program name), the same on stderr, then the
// abort end.
int runtimeErrorEnd(const RuntimeError& error);

// A failed ORLA operation during the run (the ISAM error report's code).
struct StoreFault {
  int code;
};

// The store fault path: the ISAM error report on the screen (waiting for
// E), its line on stderr, then the abort end.
int storeFaultEnd(int code);

}  // namespace zelmir::cforge
