// What a generation run makes sure of before it writes anything: the
// request is its own for the whole run, and the source file it appends to
// is none of the run's inputs.
#pragma once

#include <string>

#include "cforge/generation_request.h"

namespace zelmir::cforge {

// An exclusive hold on the request file for the run. Two runs on one
// request would tear each other's lines in the source file and keep only
// one run's counters.
class RequestLock {
 public:
  RequestLock() = default;
  RequestLock(const RequestLock&) = delete;
  RequestLock& operator=(const RequestLock&) = delete;
  ~RequestLock();

  // Takes the lock without waiting. False with `message` when another run
  // holds it ("REQUEST: in use by another run") or the file cannot be opened.
  bool take(const std::string& path, std::string& message);

 private:
  int fd_ = -1;
};

// "" when the source file is none of the run's inputs; else the refusal
// ("source_file: is the request file"). Files are compared by device and
// inode, so another spelling of a name is caught as well.
std::string sourceFileConflict(const std::string& requestPath, const GenerationRequest& request);

}  // namespace zelmir::cforge
