/*
 * Puts caller values into the fixed layout of a request block and turns its code 0 filled fields
 * back into plain strings.
 */
#include "orla/request_block.h"

#include <algorithm>

namespace zelmir::orla {

void setFileName(OrlaRequest& request, std::string_view name) {
  request.fileName.assign(name);
  if (request.fileName.size() < kFileNameWidth) request.fileName.resize(kFileNameWidth, '\0');
}

void setDupFlag(OrlaRequest& request, std::string_view flag) {
  request.dupFlag = flag.empty() ? 'U' : flag.front();
}

void setKey(KeyField& field, std::string_view key) {
  field.fill('\0');
  // Clearing first matters because blocks are reused: "AB" after a longer key must leave the other
  // 108 characters at code 0.
  std::copy_n(key.begin(), std::min<size_t>(key.size(), kKeyWidth), field.begin());
}

std::string keyText(const KeyField& field, int length) {
  length = std::clamp(length, 0, kKeyWidth);
  return std::string(field.data(), static_cast<size_t>(length));
}

std::string fileNameText(const OrlaRequest& request) {
  const auto end = request.fileName.find('\0');
  return request.fileName.substr(0, end);
}

}  // namespace zelmir::orla
