#include "tools/request_lookup.h"

#include <fstream>


namespace zelmir::tools {

namespace {

// FD01's first line, the data directory; "" without FD01.
std::string dataDirectory() {
  std::ifstream in("FD01", std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  while (!line.empty() && (line.back() == '\r' || line.back() == '\x1a')) line.pop_back();
  return line;
}

}  // namespace

std::string findRequest(const std::string& given, std::string& message) {
  message.clear();
  if (given.find('/') != std::string::npos) return given;
  std::string looked = "./" + given;
  if (std::ifstream(given).good()) return given;
  const std::string data = dataDirectory();
  if (!data.empty()) {
    const std::string inData = data + (data.back() == '/' ? "" : "/") + given;
    if (std::ifstream(inData).good()) return inData;
    looked += " and " + inData;
  }
  message = given + ": no such request in the workspace" + std::string(data.empty() ? "" : " or the data directory") +
            " (looked for " + looked + ")";
  return "";
}

}  // namespace zelmir::tools
