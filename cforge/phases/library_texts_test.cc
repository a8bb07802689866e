// The statement library texts and the standard statement library supplied
// in install/: every line must come through the translator without a fault
// in the dialect it is written for, with the suite's command sign and field
// delimiter and with the translator's default delimiter, and the texts that
// section 1 copies into a procedure must not open procedures of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cforge/translate/library_text.h"
#include "cforge/translate/translator.h"
#include "cforge/translate/translator_fixture.h"
#include "console/text_file.h"

namespace zelmir::cforge {
namespace {

const std::string kInstall = std::string(ZELMIR_TEST_SOURCE_DIR) + "/install/";

std::vector<std::string> libraryLines(const std::string& name, const std::string& dialect) {
  std::vector<std::string> lines;
  EXPECT_TRUE(translate::readLibraryText(kInstall, name, dialect, lines)) << name << ".lt" << dialect;
  return lines;
}

// Translates every non-empty line in `dialect`; returns the faults, each
// with its line, and the translated lines in `out`.
std::vector<std::string> faults(const std::vector<std::string>& lines, const std::string& dialect,
                                char delimiter, std::vector<std::string>& out) {
  translate::testing::TranslatorFixture f;
  f.request.systemName = "SHOP";  // field names are looked up (and none is defined)
  f.context.dialect = dialect;
  f.context.commandSign = '#';
  f.context.fieldDelimiter = delimiter;
  f.context.sectionKind = translate::SectionKind::kNoCurrentField;
  for (const char* name : {"GLOBAL", "TEXT", "ERRORSYS", "PRINTER"}) {  // as the translator asks
    f.services.libraries[std::string(name) + ".lt" + dialect] = {"x = 1"};
  }
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const translate::TranslationResult r = translate::translateStatement(line, 2, f.context, f.services);
    if (f.context.library.open) {  // a library command of the standard library
      f.context.library = {};
      continue;
    }
    if (r.status != translate::StatementStatus::kOk) found.push_back(line + " -> " + r.message);
    out.push_back(r.text);
  }
  if (!f.services.lines.empty()) found.push_back("the translator wrote lines of its own");
  return found;
}

TEST(LibraryTextsTest, EveryLineTranslatesWithoutFault) {
  for (const char* name : {"global", "text", "errorsys", "printer"}) {
    for (const char* dialect : {"C", "F"}) {
      const std::vector<std::string> lines = libraryLines(name, dialect);
      EXPECT_GT(lines.size(), 5u) << name << ".lt" << dialect;
      for (char delimiter : {'~', '|'}) {
        std::vector<std::string> out;
        EXPECT_EQ(faults(lines, dialect, delimiter, out), std::vector<std::string>{})
            << name << ".lt" << dialect << " with delimiter " << delimiter;
      }
    }
  }
}

TEST(LibraryTextsTest, ProcedureTextsOpenNoProcedure) {
  // global and text go inside section 1's procedure; the Clipper errorsys
  // and printer texts follow it and use FUNCTION, which keeps no program
  // prefix, so that the run-time system and the templates find their names.
  struct Case {
    const char* name;
    const char* dialect;
  };
  for (const Case& c : {Case{"global", "C"}, Case{"global", "F"}, Case{"text", "C"}, Case{"text", "F"},
                        Case{"errorsys", "C"}, Case{"printer", "C"}}) {
    std::vector<std::string> out;
    faults(libraryLines(c.name, c.dialect), c.dialect, '~', out);
    for (const std::string& line : out) {
      EXPECT_EQ(line.find("PROCEDURE "), std::string::npos) << c.name << ".lt" << c.dialect << ": " << line;
    }
  }
}

TEST(LibraryTextsTest, GlobalDeclaresWhatGeneratedCodeUses) {
  const std::vector<std::string> names = {
      "EXIT_REQ",  "SKIP_REQ",  "AUTO_REF",  "SEEK_STAT", "RET_MASTER", "IGNORE_FLD", "MSG_LINE2",
      "USER_PIC",  "CHAR_PIC",  "NUM_PIC",   "DATE_PIC",  "LOGIC_PIC",  "MEMO_FUNC2", "FLD_DELIM",
      "NEXT_PROG", "NPRG_SEG",  "NPRG_OFF",  "C_SCREEN",  "C_INVERSE",  "C_ULINE",    "C_QTEXT",
      "F_GET",     "F_GET1",    "F_GET2",    "F_SAY",     "F_SAY1",     "F_SAY2",     "WHITE",
      "UNDERLINE", "INTENSE",   "PRINT_FILE", "FM_STAT",  "FILE_PROC",
  };
  for (const char* dialect : {"C", "F"}) {
    std::vector<std::string> out;
    faults(libraryLines("global", dialect), dialect, '~', out);
    std::string declared;
    for (const std::string& line : out) {
      if (line.rfind("PUBLIC ", 0) == 0) declared += " " + line.substr(7) + ",";
    }
    for (const std::string& name : names) {
      EXPECT_NE(declared.find(" " + name + ","), std::string::npos) << name << " in global.lt" << dialect;
    }
  }
}

TEST(LibraryTextsTest, StandardTextsHoldTheMessagesTemplatesUse) {
  // Searches and reference reads use 1 to 3; the destinations 4, 5 and 69;
  // the file maintenance modes 6 to 9.
  for (const char* dialect : {"C", "F"}) {
    std::vector<std::string> out;
    faults(libraryLines("text", dialect), dialect, '~', out);
    std::map<int, std::string> texts;
    for (const std::string& line : out) {
      int index = 0;
      char quote = 0;
      if (std::sscanf(line.c_str(), "STD_TEXT[%d] = %c", &index, &quote) == 2 && quote == '\'') {
        const size_t open = line.find('\'');
        texts[index] = line.substr(open + 1, line.find('\'', open + 1) - open - 1);
      }
    }
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 69}) {
      EXPECT_FALSE(texts[index].empty()) << "std_text " << index << " in text.lt" << dialect;
    }
    EXPECT_EQ(texts[4], "PRINTER");
    EXPECT_EQ(texts[5], "SCREEN");
    EXPECT_EQ(texts[69], "FILE");
  }
}

TEST(LibraryTextsTest, StandardStatementLibraryTranslates) {
  console::TextFileReader reader(kInstall + "standard.slb");
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.push_back(reader.readLine());
  ASSERT_GT(lines.size(), 5u);
  for (const char* dialect : {"C", "F"}) {
    std::vector<std::string> out;
    EXPECT_EQ(faults(lines, dialect, '~', out), std::vector<std::string>{}) << dialect;
  }
}

}  // namespace
}  // namespace zelmir::cforge
