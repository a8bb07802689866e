#include "builder/build_context.h"

#include <cerrno>
#include <fstream>

#include "cforge/text_helpers.h"
#include "console/runtime_error.h"

namespace zelmir::builder {

bool BuildContext::hasProcedure(const std::string& name) const {
  return procedures.count(cforge::upperCase(name)) > 0;
}

StepWriter::StepWriter(BuildContext& context, int firstNumber)
    : file_(context.request.lineEnd), context_(context) {
  if (const int error = file_.open(context.sourcePath); error != 0)
    raiseFromErrno(error, __LINE__, context.sourcePath);
  cforge::WriterSettings settings;
  settings.clipper = context.clipper();
  settings.arrayOpenBracket = context.request.arrayOpenBracket;
  settings.arrayCloseBracket = context.request.arrayCloseBracket;
  writer_ = std::make_unique<cforge::LineWriter>(settings, file_, screen_);
  writer_->setLineNumber(firstNumber);
  writer_->setNoPrefix(true);
}

void StepWriter::procedureHeader(const std::string& header, const std::string& parameters) {
  writer_->setIndentation(0);
  writer_->write("");
  writer_->writeSeparator();
  writer_->write(header);
  writer_->setIndentation(2);
  if (!parameters.empty()) writer_->write(context_.request.parametersKeyword + " " + parameters);
  writer_->write("");
}

void StepWriter::procedureEnd() {
  writer_->setIndentation(2);
  writer_->write("RETURN");
  writer_->writeSeparator();
}

std::set<std::string> procedureNames(const std::string& sourcePath) {
  std::set<std::string> names;
  std::ifstream in(sourcePath, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (line.size() <= 5) continue;
    std::string text = cforge::upperCase(line.substr(5));
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    text.erase(0, start);
    for (const char* word : {"PROCEDURE ", "FUNCTION "}) {
      const std::string w = word;
      if (text.compare(0, w.size(), w) != 0) continue;
      const size_t end = text.find_first_of(" \r&(", w.size());
      names.insert(text.substr(w.size(), end == std::string::npos ? std::string::npos : end - w.size()));
    }
  }
  return names;
}

}  // namespace zelmir::builder

namespace zelmir::builder {

int nextFreeNumber(const std::string& sourcePath, int from, int to) {
  int next = from;
  std::ifstream in(sourcePath, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 5) continue;
    int number = 0;
    bool digits = true;
    for (int i = 0; i < 5; ++i) {
      if (line[i] < '0' || line[i] > '9') digits = false;
      number = number * 10 + (line[i] - '0');
    }
    if (digits && number >= from && number < to && number + 1 > next) next = number + 1;
  }
  return next;
}

}  // namespace zelmir::builder
