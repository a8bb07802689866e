#include "setupa/configuration_form.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "console/day_number.h"

namespace zelmir::setupa {

namespace fs = std::filesystem;

namespace {

// A number as FD01 holds it: whole numbers without a point.
std::string numberText(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string configurationText(const console::Configuration& c, const std::vector<std::string>& extraLines) {
  const std::string lines[] = {
      c.dataDirectory,
      c.line2,
      c.workingDate,
      numberText(c.line4),
      c.title,
      c.line6,
      numberText(c.line7),
      std::to_string(c.pageGap),
      std::to_string(c.pageLength),
      "\"" + c.normalPrint.setup + "\"," + std::to_string(c.normalPrint.width),
      "\"" + c.compressedPrint.setup + "\"," + std::to_string(c.compressedPrint.width),
      std::to_string(c.foreground),
      std::to_string(c.background),
      c.dialect,
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  for (const std::string& line : extraLines) text += line + "\r\n";
  return text;
}

std::vector<std::string> linesAfterFourteen(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  int number = 0;
  while (from < text.size() && text[from] != '\x1a') {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (++number > 14) lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

std::string checkDataDirectory(std::string& directory, bool& missing) {
  missing = false;
  while (!directory.empty() && directory.back() == ' ') directory.pop_back();
  if (directory.empty()) return "";
  if (directory.back() != '/') directory += '/';
  std::error_code ec;
  const fs::file_status status = fs::status(directory.substr(0, directory.size() - 1), ec);
  if (status.type() == fs::file_type::not_found) {
    missing = true;
    return "";
  }
  if (ec) return directory + " cannot be reached (" + ec.message() + ")";
  if (!fs::is_directory(status)) return directory.substr(0, directory.size() - 1) + " is a file, not a directory";
  return "";
}

std::string checkSetupText(const std::string& text) {
  for (char ch : text)
    if (ch == '"' || ch == '\r' || ch == '\n') return "A set-up text cannot hold a double quote";
  return "";
}

std::string checkWholeNumber(double value, long low, long high) {
  if (value >= low && value <= high && value == std::floor(value)) return "";
  return "Between " + std::to_string(low) + " and " + std::to_string(high);
}

std::string checkSystemName(const std::string& name) {
  if (name.empty()) return "";
  if (std::isdigit(static_cast<unsigned char>(name[0]))) return "First character cannot be a number";
  for (char ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) return "A to Z and 0 to 9 only";
  return name.size() <= 8 ? "" : "At most 8 characters";
}

std::string checkDialect(const std::string& letter) {
  return letter == "C" || letter == "F" ? "" : "C for Clipper or F for FoxBASE";
}

long long workingDateDay(const std::string& text, bool dayFirst) {
  int a = 0, b = 0, year = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &a, &b, &year, &end) != 3) return 0;
  const int day = dayFirst ? a : b, month = dayFirst ? b : a;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return 0;
  const long long n = console::dayNumber(year, month, day);
  // A day the month does not have (31/04) is no date.
  return console::dateOfDayNumber(n) == console::Date{year, month, day} ? n : 0;
}

}  // namespace zelmir::setupa
