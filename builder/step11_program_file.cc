// The program file: the sorted lines, then the printer library text when
// the program prints a report and the lines lack it (only section 1 of a
// Clipper program in library mode copies it), then the run-time library
// text runtime.lt<dialect>, then the end-of-file mark. Library texts are
// found as CFORGE finds them, in the data directory, else in the
// workspace. The output is replaced in one step: a build that fails leaves
// the old program as it was.
#include <cstdio>
#include <sstream>

#include "builder/process.h"
#include "builder/steps.h"
#include "console/file_hold.h"
#include "console/file_names.h"

namespace zelmir::builder {

namespace {

// The library text <name>.lt<dialect>: the data directory's, else the
// workspace's. "" when neither exists.
std::string libraryTextPath(const BuildContext& c, const std::string& name) {
  const std::string file = name + ".lt" + (c.clipper() ? "C" : "F");
  for (const std::string& dir : {c.settings.dataDirectory, std::string()}) {
    const std::string path = console::resolveFileName(dir + file);
    if (console::fileExists(path)) return path;
  }
  return "";
}

// The text's lines with the program's line end.
std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\x1a') != std::string::npos) line.erase(line.find('\x1a'));
    out += line + lineEnd;
  }
  return out;
}

}  // namespace

bool writeProgramFile(BuildContext& c, const std::string& sortedPath, const std::string& output,
                      bool& complete) {
  const std::string lineEnd = c.request.lineEnd == cforge::LineEnd::kCrLf ? "\r\n" : "\n";
  std::string program = readWholeFile(sortedPath);
  while (!program.empty() && program.back() == '\x1a') program.pop_back();
  const std::string separator = std::string(79, '*') + lineEnd;
  if (!c.request.reportName.empty() && !c.hasProcedure("ASK_DEST")) {
    const std::string printer = libraryTextPath(c, "printer");
    if (printer.empty()) c.faults.push_back("the report needs the printer library text, which is not found");
    else program += lineEnd + separator + withLineEnds(readWholeFile(printer), lineEnd) + separator;
  }
  const std::string runtime = libraryTextPath(c, "runtime");
  complete = !runtime.empty();
  if (complete) program += lineEnd + separator + withLineEnds(readWholeFile(runtime), lineEnd) + separator;
  program += '\x1a';
  const std::string error = console::replaceHeldFile(output, [&](const std::string& path) -> std::string {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path + ": cannot be written";
    const bool ok = std::fwrite(program.data(), 1, program.size(), f) == program.size();
    if (std::fclose(f) != 0 || !ok) return path + ": cannot be written";
    return "";
  });
  if (!error.empty()) {
    c.faults.push_back(error);
    return false;
  }
  return true;
}

}  // namespace zelmir::builder
