// Whole-program runs for tests: a workspace in a fresh directory, a program
// started in it with a key script, and the screen dump read back as screens
// that tests assert on.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zelmir::e2e {

// One screen of a dump.
struct Screen {
  std::string kind;                // "snap" or "wait"
  int number = 0;
  std::vector<std::string> rows;   // 25 rows of 80 characters, UTF-8
  std::string cursor;              // the cursor line as dumped
  std::vector<std::string> video;  // 25 rows of the attribute map

  // Row r (1-based).
  const std::string& row(int r) const { return rows.at(r - 1); }
  // The character at (row, col), both 1-based, as UTF-8.
  std::string cell(int r, int c) const;
  // len characters of row r from column c.
  std::string text(int r, int c, int len) const;
  char videoAt(int r, int c) const { return video.at(r - 1).at(c - 1); }
  bool contains(const std::string& text) const;
};

std::vector<Screen> parseDump(const std::string& text);

struct RunResult {
  int status = -1;
  std::vector<Screen> screens;
  std::string dump;
  std::string err;
};

// The working date every test workspace is made with, so that a test
// comparing a printed or shown date holds on any day it runs.
inline constexpr const char* kWorkingDate = "24/12/2026";

class Workspace {
 public:
  // A fresh workspace made by `zelmir init --date kWorkingDate` in a
  // temporary directory.
  Workspace();
  ~Workspace();
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

  // Runs program (a path) in the workspace with the key script and extra
  // environment; returns its status and the dump.
  RunResult run(const std::string& program, const std::string& keys,
                const std::map<std::string, std::string>& env = {},
                const std::vector<std::string>& args = {}) const;

 private:
  std::string dir_;
};

// Path of a built program ("zelmir", "dictmt" ...) in the build's bin/.
std::string programPath(const std::string& name);

}  // namespace zelmir::e2e
