// Fixture of the screen and list phase tests: screens described in a few
// lines (layout rows, fields, statements) are written as the layout, field
// definition and processing files the screen designer and the statement
// editor leave, entered in the request's screen list and screen field table;
// list definitions and list statements go into a program definition file.
// The generated lines come back sorted by their numbers (as the line sort
// leaves them), and one procedure can be cut out of them.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cforge/phases/key_fields.h"
#include "cforge/phases/list_prescan_phase.h"
#include "cforge/phases/lists_phase.h"
#include "cforge/phases/phase_fixture.h"
#include "cforge/phases/screens_phase.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_keys.h"

namespace zelmir::cforge::testing {

struct TestField {
  std::string name{};
  int row = 5;
  int column = 10;
  std::string type = "AN";
  int length = 20;
  int decimals = 0;
  char input = 'Y';
  std::string file{};  // empty: a work variable
  char array = 'N';
  int element = 0;
  std::string elementName{};
  char pictureFlag = 'N';
  char pictureLetter = '\0';
  char colour1 = 'N';
  char colour2 = 'N';
  std::string description = "Desc";
  std::vector<std::string> get{};  // EDIT statements
  std::vector<std::string> say{};  // DISPLAY statements
};

// One code line, or a code line followed by its comment as the line writer
// puts it (at text position 41, on a line of its own past position 40).
inline void addLine(std::vector<std::string>& out, const std::string& code) { out.push_back(code); }
inline void addLine(std::vector<std::string>& out, const std::string& code, const std::string& comment) {
  if (code.size() < 40) {
    out.push_back(at41(code, comment));
  } else {
    out.push_back(code);
    out.push_back(std::string(40, ' ') + "&&" + comment);
  }
}

class ScreenPhaseTest : public PhaseTest {
 protected:
  void SetUp() override {
    PhaseTest::SetUp();
    settings_.fieldDelimiter = '~';
    request_.parametersKeyword = "PARAMETERS";
    request_.conditionalFunctionName = "IIF";
    request_.programType = 4;
  }

  // Adds screen `name` as the next screen of the program. Field k of
  // `fields` gets field number 10 + k in the processing file and the
  // occurrence k in the screen field table.
  void screen(const std::string& name, const std::vector<std::string>& rows, const std::vector<TestField>& fields,
              int kind = 0) {
    int n = 0;
    while (n < kMaxScreens && !request_.screens[n].name.empty()) ++n;
    ProgramScreen& s = request_.screens[n];
    s.name = name;
    s.kind = kind;
    s.flag = "N";
    s.position = {1, 1, 0};
    const int first = static_cast<int>(request_.screenFieldTable.size()) + 1;
    s.fieldRange = {first, first + static_cast<int>(fields.size()) - 1, first + static_cast<int>(fields.size()) - 1};

    dictionary::ScreenLayout layout;
    layout.description = name + " title";
    for (size_t r = 0; r < rows.size(); ++r) layout.rowText[r] = rows[r];
    std::vector<dictionary::FieldDefinition> definitions;
    dictionary::KeyedFile vp(3);
    ASSERT_TRUE(vp.create(path(name + ".VP")));
    for (size_t i = 0; i < fields.size(); ++i) {
      const TestField& f = fields[i];
      const int k = static_cast<int>(i) + 1;
      dictionary::FieldDefinition d;
      d.name = f.name;
      d.description = f.description;
      d.type = f.type;
      d.length = f.length;
      d.decimals = f.decimals;
      d.array = f.array;
      d.element = f.element;
      d.elementName = f.elementName;
      d.rightJustify = f.pictureFlag;
      d.fill = f.pictureLetter;
      d.sequence = k;
      d.input = f.input;
      d.flag48 = f.colour1;
      d.flag49 = f.colour2;
      d.file = f.file;
      d.fieldNumber = 10 + k;
      definitions.push_back(d);
      dictionary::LayoutField entry;
      entry.sequence = k;
      entry.row = f.row;
      entry.column = f.column;
      entry.name = f.name;
      entry.width = f.length;
      entry.record = k;
      entry.type = f.type;
      layout.fields.push_back(entry);
      dictionary::writeStatements(vp, d.fieldNumber, 0, f.get);
      dictionary::writeStatements(vp, d.fieldNumber, 1, f.say);
      ScreenFieldEntry table;
      table.fieldName = f.name;
      table.screenName = name;
      if (f.array == 'Y')
        table.element = "[" + (f.element > 0 ? std::to_string(f.element) : f.elementName) + "]";
      table.occurrence = k;
      request_.screenFieldTable.push_back(table);
    }
    vp.close();
    dictionary::writeScreenLayout(path(name + ".SD"), layout);
    dictionary::writeFieldDefinitions(path(name + ".FD"), definitions);
  }

  void list(const std::string& screen, const std::string& file, int entries, std::vector<std::string> beforeList = {},
            std::vector<std::string> beforeRecord = {}) {
    lists_.push_back({screen, file, 1, entries});
    char sequence = 'a';
    for (const std::string& s : beforeList) listStatements_.push_back({screen, 1, sequence++, s});
    for (const std::string& s : beforeRecord) listStatements_.push_back({screen, 2, sequence++, s});
  }

  DeclaredFile& file(const std::string& name, const std::string& type, const std::string& key = "") {
    DeclaredFile f;
    f.name = name;
    f.description = name + " file";
    f.type = type;
    f.keyNumber = 1;
    f.keyExpressions[0] = key;
    f.keyUniqueness[0] = "U";
    request_.files.push_back(f);
    return request_.files.back();
  }

  // Runs the start-up steps and the screen phase (and the list phase when
  // `lists`), sorted by line number, numbers removed.
  std::vector<std::string> generate(const std::string& dialect, bool lists = false) {
    dictionary::KeyedFile definitions(1);
    EXPECT_TRUE(definitions.create(path("PROGDEF")));
    for (const auto& l : lists_) definitions.add(dictionary::encode(l));
    for (const auto& s : listStatements_) definitions.add(dictionary::encode(s));
    const std::vector<std::string> lines =
        run(dialect, [&](GenerationContext& c, translate::TranslatorContext& t, translate::TranslatorServices& s) {
          c.programDefinitionOpen = true;
          t.listPostingArguments = {};
          collectKeyFields(c);
          runListPrescan(c);
          t.listPostingArguments = c.screenRun.listPostingArguments;
          posting_ = c.screenRun.listPostingArguments;
          c.writer.setLineNumber(16000);
          generateScreens(c, t, s);
          if (lists) generateLists(c, t, s);
        });
    definitions.close();
    raw_ = lines;
    return sorted(lines);
  }

  static std::vector<std::string> sorted(const std::vector<std::string>& lines) {
    std::vector<std::pair<std::string, std::string>> numbered;
    for (const std::string& l : lines) numbered.emplace_back(l.substr(0, 5), l.size() > 5 ? l.substr(5) : "");
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [number, text] : numbered)
      out.push_back(text.find_first_not_of(' ') == std::string::npos ? "" : text);
    return out;
  }

  // The lines of the procedure whose header starts with `header` (after
  // its indentation), up to and including the separator that ends it; for a
  // FoxBASE branch of get_say, from its CASE line up to the next line at
  // its indentation or less.
  static std::vector<std::string> procedure(const std::vector<std::string>& program, const std::string& header) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < program.size() && program[i].rfind(header, 0) != 0) ++i;
    for (; i < program.size(); ++i) {
      out.push_back(program[i]);
      if (program[i] == kStars) break;
    }
    return out;
  }
  static std::vector<std::string> branch(const std::vector<std::string>& program, const std::string& caseLine) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < program.size() && program[i].find(caseLine) != 0) ++i;
    const size_t indent = caseLine.find_first_not_of(' ');
    for (; i < program.size(); ++i) {
      const size_t at = program[i].find_first_not_of(' ');
      if (!out.empty() && at != std::string::npos && at <= indent) break;
      out.push_back(program[i]);
    }
    return out;
  }
  static int count(const std::vector<std::string>& program, const std::string& text) {
    return static_cast<int>(std::count_if(program.begin(), program.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::vector<dictionary::ListDefinition> lists_;
  std::vector<dictionary::ListStatement> listStatements_;
  std::array<std::string, kMaxScreens> posting_;
  std::vector<std::string> raw_;  // the lines of the last generate() as written
};

}  // namespace zelmir::cforge::testing
