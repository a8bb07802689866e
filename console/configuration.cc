#include "console/configuration.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "console/runtime_error.h"
#include "console/text_file.h"

namespace zelmir::console {

namespace {

constexpr int kTypeMismatch = 13;
constexpr int kIllegalFunctionCall = 5;

// Needs at least one digit and nothing left over after the optional sign, digits and points:
// "-2.5" and "5." pass, while "", "." and "1e3" do not.
bool isNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) {
    digits |= text[i] != '.';
    ++i;
  }
  return digits && i == text.size();
}

// Reads the next item as a number; a line that is not one is a type mismatch.
double number(TextFileReader& in, int line) {
  std::string item = in.readItem();
  if (!isNumber(item))
    throw RuntimeError(kTypeMismatch, line, in.path() + " line " + std::to_string(line) +
                                                ": not a number: \"" + item + "\"");
  return parseDecimal(item);
}

long integer(TextFileReader& in, int line, long minimum, long maximum) {
  double value = number(in, line);
  // Checked before the cast, since converting a double that does not fit a long is undefined. With
  // limits 1 and 9999, 8.5 is in range but differs from its floor of 8, so it is refused too.
  if (!(value >= minimum && value <= maximum) || value != std::floor(value))
    throw RuntimeError(kIllegalFunctionCall, line,
                       in.path() + " line " + std::to_string(line) + ": out of range");
  return static_cast<long>(value);
}

// Two items share one line, the set-up text first, so a fault in the width is reported under that
// same line number.
PrinterSetting printer(TextFileReader& in, int line) {
  PrinterSetting p;
  p.setup = in.readItem();
  p.width = integer(in, line, 1, 9999);
  return p;
}

}  // namespace

Configuration readConfiguration(const std::string& path) {
  return namingFile(path, [&] {
  TextFileReader in(path, TextFileReader::kWorkspaceFileLimit);
  Configuration c;
  c.dataDirectory = in.readLine();
  c.line2 = in.readLine();
  c.workingDate = in.readLine();
  c.line4 = number(in, 4);
  c.title = in.readLine();
  c.line6 = in.readLine();
  c.line7 = number(in, 7);
  c.pageGap = integer(in, 8, 0, 999);
  c.pageLength = integer(in, 9, 1, 9999);
  c.normalPrint = printer(in, 10);
  c.compressedPrint = printer(in, 11);
  c.foreground = static_cast<int>(integer(in, 12, 0, 15));
  c.background = static_cast<int>(integer(in, 13, 0, 15));
  c.dialect = in.readLine();
  return c;
  });
}

Configuration& configuration() {
  static Configuration config;
  return config;
}

// The file is read completely before the assignment, so a throw leaves the previous configuration
// untouched. References already taken from configuration() stay valid and see the new values.
void loadConfiguration(const std::string& path) { configuration() = readConfiguration(path); }

std::string banner(const Configuration& config) {
  return std::string(" ZELMIR") + static_cast<char>(250) + "DB " +
         (config.clipper() ? "[CLIPPER] " : "[FOXBASE] ");
}

}  // namespace zelmir::console
