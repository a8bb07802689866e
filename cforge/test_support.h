// Fixtures shared by the generator's tests: a screen that records what it
// shows and can press Tab after a chosen number of lines, and a writer over
// an in-memory source file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cforge/generator_screen.h"
#include "cforge/line_writer.h"
#include "cforge/source_sink.h"

namespace zelmir::cforge::testing {

class RecordingScreen : public GeneratorScreen {
 public:
  struct Shown {
    int row, col;
    std::string text;
  };
  void showText(int row, int col, std::string_view text) override {
    shown.push_back({row, col, std::string(text)});
  }
  void showError(std::string_view message) override { errors.emplace_back(message); }
  bool abortRequested() override {
    ++polls;
    return tabAtPoll > 0 && polls == tabAtPoll;
  }
  std::vector<Shown> shown;
  std::vector<std::string> errors;
  int polls = 0;
  int tabAtPoll = 0;  // the poll that sees Tab (0: never)
};

struct WriterFixture {
  explicit WriterFixture(WriterSettings settings = {}) : writer(std::move(settings), sink, screen) {}
  MemorySink sink;
  RecordingScreen screen;
  LineWriter writer;
  // The lines written so far, without their line ends.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::string line;
    for (char c : sink.text()) {
      if (c == '\n') {
        out.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return out;
  }
};

inline WriterSettings foxbase(std::string open = "(", std::string close = ")") {
  WriterSettings s;
  s.clipper = false;
  s.arrayOpenBracket = std::move(open);
  s.arrayCloseBracket = std::move(close);
  return s;
}

}  // namespace zelmir::cforge::testing
