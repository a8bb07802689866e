#include "console/screen_keys.h"

#include "console/runtime_error.h"
#include "console/text_file.h"

namespace zelmir::console {
namespace {

constexpr int kIllegalFunctionCall = 5;

char firstCharOf(const std::string& item, const TextFileReader& in, const char* what) {
  if (item.empty())
    throw RuntimeError(kIllegalFunctionCall, __LINE__, in.path() + ": the " + what + " is empty");
  // Where char is signed, bytes above 127 would be negative and fail the test below 32; the cast
  // keeps them acceptable.
  const auto c = static_cast<unsigned char>(item[0]);
  if (c < 32 || c == 127)
    throw RuntimeError(kIllegalFunctionCall, __LINE__,
                       in.path() + ": the " + what + " is a control character");
  return item[0];
}

}  // namespace

ScreenKeys readScreenKeys(const std::string& path) {
  return namingFile(path, [&] {
  TextFileReader in(path, TextFileReader::kWorkspaceFileLimit);
  const std::string sign = in.readItem();
  const std::string delimiter = in.readItem();
  ScreenKeys keys;
  keys.commandSign = firstCharOf(sign, in, "command sign");
  keys.fieldDelimiter = firstCharOf(delimiter, in, "field delimiter");
  return keys;
  });
}

}  // namespace zelmir::console
