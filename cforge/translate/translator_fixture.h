// Test fixtures of the translator: services that record what was written
// and reported, and a small program (two files, two screens, five screen
// fields) to translate statements against.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cforge/line_writer.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge::translate::testing {

// A test builds a TranslatorFixture, adjusts its request, context or services, calls translate()
// and compares the returned result with what FakeServices recorded. The sample request supplies
// the files, screens, prefixes and brackets; the services supply the dictionary fields and library
// texts. Recorded calls pile up over the life of a fixture, and an opened library stays open in
// its context, so a later statement sees what an earlier one left. Comparing and printing of
// written lines is defined here so that whole vectors can be checked at once.
struct Written {
  std::string text;
  int indentation;
  bool operator==(const Written&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Written& w) {
  return os << w.indentation << ":[" << w.text << "]";
}

class FakeServices : public TranslatorServices {
 public:
  // The three vectors grow together: index i in blocks, lines and libraryIndentations describes
  // the same call.
  void writeLine(Block block, std::string_view text, int indentation, int libraryIndentation) override {
    blocks.push_back(block);
    lines.push_back({std::string(text), indentation});
    libraryIndentations.push_back(libraryIndentation);
  }
  void reportError(std::string_view message) override { reports.emplace_back(message); }
  std::optional<DictionaryField> findField(std::string_view name) override {
    // Recorded before the search, so a failed lookup leaves a trace too and a test can prove that
    // no lookup took place.
    lookups.emplace_back(name);
    auto it = fields.find(std::string(name));
    if (it == fields.end()) return std::nullopt;
    return DictionaryField{it->first, it->second};
  }
  bool readLibrary(std::string_view name, std::string_view dialect,
                   std::vector<std::string>& out) override {
    // The key is matched with its case: the translator upper-cases a statement before it takes the
    // library name, so #lib(global) under dialect C asks for "GLOBAL.ltC".
    auto it = libraries.find(std::string(name) + ".lt" + std::string(dialect));
    if (it == libraries.end()) return false;
    out = it->second;
    return true;
  }

  std::map<std::string, bool> fields;  // name -> array flag
  std::map<std::string, std::vector<std::string>> libraries;  // "NAME.ltC" -> lines
  std::vector<Written> lines;
  std::vector<Block> blocks;
  std::vector<int> libraryIndentations;
  std::vector<std::string> reports;
  std::vector<std::string> lookups;
};

inline const std::string kMark(1, kCommentMark);

inline DeclaredFile declaredFile(std::string name, std::string type, std::string openKeys) {
  DeclaredFile f;
  f.name = std::move(name);
  f.type = std::move(type);
  f.description = "File " + f.name;
  for (int k = 0; k < kKeysPerFile; ++k) {
    // Keys beyond the end of openKeys count as closed: "Y" opens key 1 only, and "YY" opens keys 1
    // and 2.
    f.keyOpen[k] = std::string(1, k < static_cast<int>(openKeys.size()) && openKeys[k] == 'Y' ? 'Y' : 'N');
  }
  f.keyNumber = 1;
  return f;
}

inline ScreenFieldEntry screenField(std::string field, std::string screen, std::string element,
                                    std::string spec, int flags = 0) {
  ScreenFieldEntry e;
  e.fieldName = std::move(field);
  e.screenName = std::move(screen);
  e.element = std::move(element);
  e.getSpec = std::move(spec);
  e.flags = flags;
  return e;
}

// The program of the worked examples: CUSTOMER is file 2 with keys 1 and 2
// open; prefixes AB and FP.
inline GenerationRequest sampleRequest() {
  GenerationRequest r;
  r.systemName = "DEMO";
  r.programName = "DEMOPRG";
  r.programOption = "N";
  r.programPrefix = "AB";
  r.fileProcedurePrefix = "FP";
  r.searchOption = "N";
  r.arrayOpenBracket = "[";
  r.arrayCloseBracket = "]";
  r.argumentOpenWrapper = "<";
  r.argumentCloseWrapper = ">";
  r.parametersKeyword = "PARAMETERS";
  r.conditionalFunctionName = "IIF";
  r.files = {declaredFile("ORDERS", "U", "Y"), declaredFile("CUSTOMER", "R", "YY")};
  r.files[1].description = "Customers";
  // Screens fill the array from index 0 without a gap, because screenNumber stops at the first
  // empty name; ITEMS is therefore screen 2.
  r.screens[0].name = "MAIN";
  r.screens[1].name = "ITEMS";
  r.screenFieldTable = {
      screenField("NAME", "MAIN", "", "'040912000N.NN',''"),
      screenField("AMOUNT", "MAIN", "", "'050940802N.NN',''", 1),
      screenField("MEMO", "MAIN", "", "'061083004N.YN',''"),
      screenField("QTY", "ITEMS", "[2]", "'020440500N.NY',''"),
      screenField("NAME", "ITEMS", "", "'100512000N.NN',''"),
  };
  return r;
}

struct TranslatorFixture {
  TranslatorFixture() {
    // The context points into this very object, so a change to request is seen by the next
    // translate(), while a copied fixture would still point at the request of the original.
    context.request = &request;
    services.fields = {{"AMOUNT", false}, {"QTY", true}, {"IDX", false}, {"NAME", false}};
  }
  TranslationResult translate(std::string_view statement, int indentation = 0) {
    return translateStatement(statement, indentation, context, services);
  }
  GenerationRequest request = sampleRequest();
  TranslatorContext context;
  FakeServices services;
};

}  // namespace zelmir::cforge::translate::testing
