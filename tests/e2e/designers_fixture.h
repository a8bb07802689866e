// The fixture of the designers' whole-program tests: a workspace whose data
// directory holds the walk-through's system LIB (written by the definition
// writer), runs of laydes and moddes with a key script, and the export of
// what they wrote set beside the export of what zmdefs writes from the
// README's description of the same screen and program.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {

class DesignersTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Writes a description into data/ as zmdefs does; its status and message.
  std::string apply(const nlohmann::json& description, const Workspace& ws) const;
  // LIB: the file BOOK with BOOKNO (NU 5), TITLE (AN 30), AUTHOR (AN 20),
  // and MONTHS (NU 3, an array of 12); index 1 on BOOKNO.
  static nlohmann::json librarySystem();
  // The README's drawn BOOKSCR and its program BOOKS.
  static nlohmann::json readmeScreen();
  static nlohmann::json readmeProgram();
  // `zmdefs --export data LIB` of a workspace; it notes nothing, or its
  // notes (stored statements it leaves out) go to `notes`.
  std::string exported(const Workspace& ws, std::vector<std::string>* notes = nullptr) const;

  RunResult laydes(const std::string& keys) const { return ws_.run(programPath("laydes"), keys); }
  RunResult moddes(const std::string& keys) const { return ws_.run(programPath("moddes"), keys); }

  Workspace ws_;
  Workspace reference_;  // where zmdefs writes the README's description
};

// The walk-through's BOOKSCR drawn in the designer from the choice screen
// on, saved with F10 (the canvas stays open).
std::string drawBookScreen();
// The walk-through's BOOKS typed into the program definition's form, up to
// its closing question.
std::string defineBooksProgram();

const Screen& lastOf(const RunResult& r);
bool shows(const RunResult& r, const std::string& text);

}  // namespace zelmir::e2e
