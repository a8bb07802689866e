// Test support: a fresh directory per test, removed afterwards, and small
// request helpers so that each test reads like the requests it makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "orla/request_block.h"
#include "orla/service.h"

namespace zelmir::orla::testing {

class TestDir {
 public:
  TestDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orla-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TestDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// ZELMIR_ORLA_SOAK=1 (make soak) runs the long versions of the differential,
// kill and two-writer tests; the default run and CI take the short ones.
inline bool soakRun() {
  const char* v = std::getenv("ZELMIR_ORLA_SOAK");
  return v && *v && std::string(v) != "0";
}
inline int scaled(int normal, int soak) { return soakRun() ? soak : normal; }

// One request through the service; returns the error code.
inline int16_t call(OrlaRequest& r, int16_t function, int16_t channel,
                    const std::string& key = "", int16_t record = 0) {
  r.functionCode = function;
  r.channel = channel;
  setKey(r.keyIn, key);
  r.recordIn = record;
  OrlaService(r);
  return r.errorCode;
}

inline int16_t create(OrlaRequest& r, int16_t channel, const std::string& path, int keyLength,
                      char dup = 'U') {
  setFileName(r, path);
  r.keyLength = static_cast<int16_t>(keyLength);
  r.dupFlag = dup;
  return call(r, fn::kCreate, channel);
}

inline int16_t open(OrlaRequest& r, int16_t channel, const std::string& path) {
  setFileName(r, path);
  return call(r, fn::kOpen, channel);
}

// The key out without its trailing code 0.
inline std::string out(const OrlaRequest& r) {
  std::string k = keyText(r.keyOut);
  k.erase(k.find_last_not_of('\0') + 1);
  return k;
}

}  // namespace zelmir::orla::testing
