#include "cforge/reports_phase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cforge/phase_fixture.h"
#include "dictionary/keyed_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/statement_keys.h"

namespace zelmir::cforge {
namespace {

using testing::at41;
using testing::kStars;

struct Field {
  int slot;
  std::string name;
  char array = 'N';
  int element = 0;
  std::string expression;
  int key = 0;  // statement key number
};

class ReportsTest : public testing::PhaseTest {
 protected:
  void SetUp() override {
    PhaseTest::SetUp();
    request_.reportName = "SALES";
    request_.parametersKeyword = "PARAMETERS";
    request_.systemName = "SHOP";
    request_.programDefinitionFile = (dir_ / "PROGDEF").string();
  }

  // The report definition and processing files: each field in its slot,
  // with a description and file name made from its name.
  void report(const std::vector<Field>& fields, const std::map<int, std::vector<std::string>>& statements,
              const std::string& system = "SHOP") {
    dictionary::ReportDefinition def;
    def.header.description = "Sales";
    def.header.systemName = system;
    for (const Field& f : fields) {
      dictionary::ReportField field;
      field.name = f.name;
      field.description = f.name + " text";
      field.file = "ORDERS";
      field.array = f.array;
      field.element = f.element;
      field.elementExpression = f.expression;
      field.statementKey = f.key;
      def.slotUse[f.slot - 1] = 1;
      def.fieldRecord[f.slot - 1] = 15 + static_cast<int>(def.fields.size());
      def.fields.push_back(field);
    }
    dictionary::writeReportDefinition((dir_ / "SALES.RD").string(), def);
    dictionary::KeyedFile rv(kReportProcessingChannel);
    ASSERT_TRUE(rv.create((dir_ / "SALES.RV").string()));
    for (const auto& [key, lines] : statements) dictionary::writeStatements(rv, key, 1, lines);
    // Lines of another process are no report statements.
    dictionary::writeStatements(rv, 9, 0, {"other = 1"});
    rv.close();
  }

  // Runs the phase with the program definition file (the loop statements)
  // open on its channel, as the build leaves it.
  std::vector<std::string> reports(const std::string& dialect,
                                   const std::vector<dictionary::ReportLoopStatement>& loops = {}) {
    dictionary::KeyedFile pd(kProgramDefinitionChannel);
    std::filesystem::remove(request_.programDefinitionFile);
    EXPECT_TRUE(pd.create(request_.programDefinitionFile));
    for (const auto& l : loops) pd.add(dictionary::encode(l));
    std::vector<std::string> lines =
        run(dialect, [this](GenerationContext& c, translate::TranslatorContext& t, translate::TranslatorServices& s) {
          generateReports(c, t, s);
          kindAfter_ = t.sectionKind;
        });
    pd.close();
    return lines;
  }

  translate::SectionKind kindAfter_ = translate::SectionKind::kCurrentField;
};

// Line numbers from `first` in front of every text; an empty text is the
// single blank of an empty line.
std::vector<std::string> numbered(double first, const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(fiveDigits(first++) + (t.empty() ? " " : t));
  return out;
}

// Slot 2 switches between BEFORE and AFTER (a second BEFORE among them),
// slot 5 is the report total with element 3, slot 7 has no statements and
// slot 1 is not used although its field record is set.
class ReportFieldsTest : public ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    report({{2, "NAME", 'N', 0, "", 9}, {5, "REPTOT", 'Y', 3, "", 4}, {7, "QTY", 'Y', 0, "lev", 6}},
           {{9, {"#BEFORE", "? ~~", "#BEFORE", "x = 1", "#AFTER", "y = 2"}},
            {4, {"tot = ~~ + 1"}},
            {3, {"never = 1"}}});
    // Slot 1: not used, but pointing at NAME's record.
    fieldRecordOfUnusedSlot();
  }
  void fieldRecordOfUnusedSlot() {
    std::fstream rd(dir_ / "SALES.RD", std::ios::in | std::ios::out | std::ios::binary);
    rd.seekp(10 * 72 + 1);  // record 11, bytes 2-3: slot 1's field record
    rd.put(15);
  }
};

TEST_F(ReportFieldsTest, ClipperWritesOneProcedurePerFieldWithStatements) {
  const std::vector<std::string> expected = numbered(
      40000,
      {
          "",
          kStars,
          at41("PROCEDURE abrstm_2", "Print statements for Field NAME NAME text from File ORDERS"),
          "  PARAMETERS io_type, io_flag",
          "  ",  // an empty line carries the indentation
          "  io_flag = .f.",
          "  ",
          "  DO CASE",
          "    CASE io_type = 1",
          "      ? M->NAME",
          "      X = 1",
          "      CASE io_type = 2",  // the BEFORE branch is not closed first
          "        Y = 2",
          "      ENDCASE",
          "      ",
          "      RETURN",
          kStars,
          "",
          kStars,
          at41("PROCEDURE abrstm_5", "Print statements for Field REPTOT[3] REPTOT text from File ORDERS"),
          "  PARAMETERS io_type, io_flag",
          "  ",
          "  io_flag = .f.",
          "  TOT = REPTOT[((total_lev - 1) * rep_elm) + 3] + 1",
          "  ",
          "  RETURN",
          kStars,
      });
  EXPECT_EQ(reports("C"), expected);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(blocks_.counter(Block::kFieldProcedures), 40000 + expected.size());
  EXPECT_EQ(kindAfter_, translate::SectionKind::kNoCurrentField);
}

TEST_F(ReportFieldsTest, FoxbaseWritesOneCasePerFieldInRepStm) {
  request_.arrayOpenBracket = "(";
  request_.arrayCloseBracket = ")";
  EXPECT_EQ(reports("F"),
            numbered(40000,
                     {
                         "",
                         kStars,
                         at41("PROCEDURE abrep_stm", "Processing statements for report variables"),
                         "  PARAMETERS rep_num, io_type, io_flag",
                         "  ",
                         "  DO CASE",
                         at41("    CASE rep_num = 2", "Print statements for Field NAME NAME text from File ORDERS"),
                         "      ",
                         "      io_flag = .f.",
                         "      ",
                         "      DO CASE",
                         "        CASE io_type = 1",
                         "          ? M->NAME",
                         "          X = 1",
                         "          CASE io_type = 2",
                         "            Y = 2",
                         "          ENDCASE",
                         // The second CASE left the indentation two places deeper.
                         at41("        CASE rep_num = 5",
                              "Print statements for Field REPTOT(3) REPTOT text from File ORDERS"),
                         "          ",
                         "          io_flag = .f.",
                         "          TOT = REPTOT(((total_lev - 1) * rep_elm) + 3) + 1",
                         "      ENDCASE",
                         "      ",
                         "      RETURN",
                         kStars,
                     }));
  EXPECT_TRUE(errors_.empty());
}
}  // namespace
}  // namespace zelmir::cforge
