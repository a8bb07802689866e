// What every fuzz target shares: a scratch directory of its own process for
// the readers that take a file name, and the one exception a reader may
// throw on bad input (the run-time error the program's top level shows).
// Anything else escaping a reader is a finding.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "console/runtime_error.h"

namespace zelmir::fuzz {

inline const std::string& scratchDirectory() {
  static const std::string dir = [] {
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("zelmir_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p.string() + "/";
  }();
  return dir;
}

inline std::string_view bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Writes the input to NAME in the scratch directory and returns its path.
inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = scratchDirectory() + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// Runs a reader; a run-time error is its documented answer to bad input.
template <typename F>
void readerRun(F&& read) {
  try {
    read();
  } catch (const RuntimeError&) {
  }
}

}  // namespace zelmir::fuzz
