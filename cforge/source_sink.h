// Where the numbered lines go: the generated source file the build left
// open. The line writer hands over whole physical lines without their line
// end; the sink adds the end the request asks for (CR LF or LF). Tests use
// the in-memory sink to compare whole outputs.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "cforge/generation_request.h"

namespace zelmir::cforge {

class SourceSink {
 public:
  virtual ~SourceSink() = default;
  // Writes one physical line and its line end. A write fault is a run-time
  // error (zelmir::RuntimeError, mapped from errno).
  virtual void writeLine(std::string_view line) = 0;
};

// The generated source file, opened for appending and never closed by the
// generator (the build step after it goes on with the file).
class SourceFile : public SourceSink {
 public:
  explicit SourceFile(LineEnd lineEnd) : lineEnd_(lineEnd) {}
  ~SourceFile() override;
  // Opens `path` for appending (creating it when missing). Returns 0, or the
  // errno value when the file cannot be opened.
  int open(const std::string& path);
  // Creates `path` afresh (an older file is replaced). Returns 0 or errno.
  int create(const std::string& path);
  void writeLine(std::string_view line) override;
  // Pushes buffered lines to the file; a fault is a run-time error.
  void flush();
  void close();

 private:
  LineEnd lineEnd_;
  std::FILE* file_ = nullptr;
};

class MemorySink : public SourceSink {
 public:
  void writeLine(std::string_view line) override {
    text_.append(line);
    text_ += '\n';
  }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace zelmir::cforge
