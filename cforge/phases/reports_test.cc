#include "cforge/phases/reports_phase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>

#include "cforge/phases/phase_fixture.h"
#include "dictionary/keyed_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/statement_keys.h"
#include "orla/orla3.h"

namespace zelmir::cforge {
namespace {

using testing::at41;
using testing::kStars;

// One field for report(): the key ties it to the entry of the statements map with the same number,
// and a key without an entry makes a field without statements.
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
    // Must run first, since it creates the directory that the path of the program definition file
    // is made from and sets the other request values.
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
      // Field records are numbered from 15 in the order of the list, not by slot: slots 2, 5 and 7
      // get 15, 16 and 17.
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
    // The phase uses the channel without opening the file, so `pd` has to stay open until run()
    // has returned. The old file is removed first because some tests call this twice.
    dictionary::KeyedFile pd(kProgramDefinitionChannel);
    std::filesystem::remove(request_.programDefinitionFile);
    EXPECT_TRUE(pd.create(request_.programDefinitionFile));
    for (const auto& l : loops) pd.add(dictionary::encode(l));
    std::vector<std::string> lines =
        run(dialect, [this](GenerationContext& c, translate::TranslatorContext& t, translate::TranslatorServices& s) {
          c.programDefinitionOpen = true;  // open on its channel, as the build leaves it
          generateReports(c, t, s);
          kindAfter_ = t.sectionKind;
        });
    pd.close();
    return lines;
  }

  // Starts with a value other than the expected one, so the check cannot pass without a run having
  // set it.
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
    // Key 3 belongs to no field, so "never = 1" must not come out; key 6 of slot 7 has no entry.
    report({{2, "NAME", 'N', 0, "", 9}, {5, "REPTOT", 'Y', 3, "", 4}, {7, "QTY", 'Y', 0, "lev", 6}},
           {{9, {"#BEFORE", "? ~~", "#BEFORE", "x = 1", "#AFTER", "y = 2"}},
            {4, {"tot = ~~ + 1"}},
            {3, {"never = 1"}}});
    // Slot 1: not used, but pointing at NAME's record.
    fieldRecordOfUnusedSlot();
  }
  void fieldRecordOfUnusedSlot() {
    std::fstream rd(dir_ / "SALES.RD", std::ios::in | std::ios::out | std::ios::binary);
    // Ten records of 72 bytes come before record 11, so it starts at offset 720 and its second
    // byte is at 721. The value 15 is the record of NAME, the first field written; the slot itself
    // stays unused.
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
          "    CASE io_type = 2",  // the lines stand by their nesting
          "      Y = 2",
          "  ENDCASE",
          "  ",
          "  RETURN",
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
                         "        CASE io_type = 2",
                         "          Y = 2",
                         "      ENDCASE",
                         // The next field's case stands beside the one before.
                         at41("    CASE rep_num = 5",
                              "Print statements for Field REPTOT(3) REPTOT text from File ORDERS"),
                         "      ",
                         "      io_flag = .f.",
                         "      TOT = REPTOT(((total_lev - 1) * rep_elm) + 3) + 1",
                         "  ENDCASE",
                         "  ",
                         "  RETURN",
                         kStars,
                     }));
  EXPECT_TRUE(errors_.empty());
}

// With no definition file the field part is skipped, yet loop 1 still gets its procedure. Clipper
// starts it at 40000; FoxBASE first writes the ten lines of the rep_stm frame, so there it starts
// at 40010.
TEST_F(ReportsTest, MissingDefinitionIsReportedCreatesNothingAndTheLoopsFollow) {
  request_.reportLoops[0] = 1;
  const std::vector<dictionary::ReportLoopStatement> loops = {{1, 1, '\1', "n = 0"}};
  const std::vector<std::string> loop = {
      "", kStars, at41("PROCEDURE abbrls_1", "Statements before report loop 1 starts"), "", "  N = 0", "  RETURN",
      kStars};
  const std::string message = "REPORT SALES - REPORT DEFINITION FILE SALES.RD NOT FOUND";
  EXPECT_EQ(reports("C", loops), numbered(40000, loop));
  EXPECT_EQ(errors_, std::vector<std::string>{message});
  // FoxBASE keeps the frame of rep_stm, which the generated program calls.
  std::vector<std::string> fox = {
      "",
      kStars,
      at41("PROCEDURE abrep_stm", "Processing statements for report variables"),
      "  PARAMETERS rep_num, io_type, io_flag",
      "  ",
      "  DO CASE",
      "  ENDCASE",
      "  ",
      "  RETURN",
      kStars};
  fox.insert(fox.end(), loop.begin(), loop.end());
  EXPECT_EQ(reports("F", loops), numbered(40000, fox));
  EXPECT_EQ(errors_, std::vector<std::string>{message});
  EXPECT_FALSE(std::filesystem::exists(dir_ / "SALES.RD"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "SALES.RV"));
  EXPECT_EQ(request_.systemName, "SHOP");
}

TEST_F(ReportsTest, FieldsWithoutStatementsGiveNoProcedureAndAMissingRvIsCreated) {
  report({{1, "NAME", 'N', 0, "", 1}, {2, "QTY", 'N', 0, "", 2}}, {});
  // The phase creates the missing file again, without entries, during the Clipper run; the FoxBASE
  // run then finds it there. Neither counts as a fault.
  std::filesystem::remove(dir_ / "SALES.RV");
  EXPECT_TRUE(reports("C").empty());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "SALES.RV"));
  EXPECT_EQ(reports("F"), numbered(40000, {"", kStars,
                                           at41("PROCEDURE abrep_stm", "Processing statements for report variables"),
                                           "  PARAMETERS rep_num, io_type, io_flag", "  ", "  DO CASE", "  ENDCASE",
                                           "  ", "  RETURN", kStars}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ReportsTest, AnRvThatDoesNotOpenIsReportedAndLeftAsItIs) {
  report({{1, "NAME", 'N', 0, "", 1}}, {{1, {"a = 1"}}});
  sqlite3* db = nullptr;  // damage the header of the ORLA file
  ASSERT_EQ(sqlite3_open((dir_ / "SALES.RV").c_str(), &db), SQLITE_OK);
  // Without its header table the file no longer opens as an ORLA file, though it is still a
  // readable SQLite database. The phase must report that and not replace the file by an empty one.
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE orla_header", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_TRUE(reports("C").empty());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].rfind("ISAM ERROR - ", 0), 0u) << errors_[0];
  ASSERT_EQ(sqlite3_open((dir_ / "SALES.RV").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM orla_entries", -1, &count, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // One entry is the statement "a = 1" and the other the line of process 0 that report() adds.
  EXPECT_EQ(sqlite3_column_int(count, 0), 2);  // the statements are still there
  sqlite3_finalize(count);
  sqlite3_close(db);
}

// The lines of a Clipper field procedure between "io_flag = .f." and the
// empty line before RETURN, for the BEFORE and AFTER words in every order.
TEST_F(ReportsTest, BeforeAndAfterOpenAndCloseTheCaseOfIoType) {
  struct Case {
    std::vector<std::string> statements;
    std::vector<std::string> body;
  };
  const std::vector<Case> cases = {
      // Only one moment: its branch stays open up to the end.
      {{"a = 1", "#AFTER", "b = 2"},
       {"  A = 1", "  ", "  DO CASE", "    CASE io_type = 2", "      B = 2", "  ENDCASE", "  "}},
      // A second AFTER while only AFTER was seen writes nothing.
      {{"#AFTER", "b = 2", "#AFTER", "c = 3"},
       {"  ", "  DO CASE", "    CASE io_type = 2", "      B = 2", "      C = 3", "  ENDCASE", "  "}},
      // AFTER, then BEFORE; then a third word closes the case and opens the next.
      {{"#AFTER", "b = 2", "#BEFORE", "a = 1", "#BEFORE", "c = 3"},
       {"  ", "  DO CASE", "    CASE io_type = 2", "      B = 2", "    CASE io_type = 1", "      A = 1",
        "  ENDCASE", "  ", "  DO CASE", "    CASE io_type = 1", "      C = 3", "  ENDCASE", "  "}},
      // BEFORE and AFTER in order, then both again: two cases side by side.
      {{"#BEFORE", "a = 1", "#AFTER", "b = 2", "#AFTER", "#BEFORE", "c = 3"},
       {"  ", "  DO CASE", "    CASE io_type = 1", "      A = 1", "    CASE io_type = 2", "      B = 2", "  ENDCASE",
        "  ", "  DO CASE", "    CASE io_type = 2", "    CASE io_type = 1", "      C = 3", "  ENDCASE", "  "}},
      // Trailing blanks do not hide the word.
      {{"#BEFORE   ", "a = 1"}, {"  ", "  DO CASE", "    CASE io_type = 1", "      A = 1", "  ENDCASE", "  "}},
  };
  for (const Case& c : cases) {
    report({{3, "NAME", 'N', 0, "", 1}}, {{1, c.statements}});
    std::vector<std::string> expected = {
        "", kStars, at41("PROCEDURE abrstm_3", "Print statements for Field NAME NAME text from File ORDERS"),
        "  PARAMETERS io_type, io_flag", "  ", "  io_flag = .f."};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    const std::string indent = c.body.back();
    expected.insert(expected.end(), {indent + "RETURN", kStars});
    EXPECT_EQ(reports("C"), numbered(40000, expected)) << c.statements.size() << " " << c.statements[0];
  }
}

TEST_F(ReportsTest, FieldStatementFaultsAreReportedAndTheLineStillWritten) {
  // The first statement lacks a closing bracket: it is reported and written as it stands, in small
  // letters and with ~~ left in. The second is still translated, and since the element is 0 the
  // subscript comes from the expression "i".
  report({{4, "PRICE", 'Y', 0, "i", 2}}, {{2, {"x = (~~", "y = ~~ * 2"}}});
  EXPECT_EQ(reports("C"),
            numbered(40000, {"", kStars,
                             at41("PROCEDURE abrstm_4", "Print statements for Field PRICE[i] PRICE text from File ORDERS"),
                             "  PARAMETERS io_type, io_flag", "  ", "  io_flag = .f.", "  x = (~~", "  Y = PRICE[i] * 2",
                             "  ", "  RETURN", kStars}));
  EXPECT_EQ(errors_, std::vector<std::string>{"ERROR IN REPORT PROCESSING FOR FIELD PRICE - UNMATCHED BRACKETS '()'"});
}

TEST_F(ReportsTest, ALibraryInFieldStatementsIsCopiedThroughTheCaseHandling) {
  writeFile("head.ltC", {"#BEFORE", "  h = ~~"});
  report({{6, "NAME", 'N', 0, "", 1}}, {{1, {"  #lib(head)", "#AFTER", "t = 1"}}});
  EXPECT_EQ(reports("C"),
            numbered(40000, {"", kStars,
                             at41("PROCEDURE abrstm_6", "Print statements for Field NAME NAME text from File ORDERS"),
                             "  PARAMETERS io_type, io_flag", "  ", "  io_flag = .f.", "  ", "  DO CASE",
                             "    CASE io_type = 1", "          H = M->NAME", "    CASE io_type = 2", "      T = 1",
                             "  ENDCASE", "  ", "  RETURN", kStars}));
  EXPECT_TRUE(errors_.empty());
}

// The comment comes as translated (in capitals).
TEST_F(ReportsTest, AZeroByteInAFieldStatementStartsItsComment) {
  // The length has to be given, since a string made from the literal alone would end at the zero
  // byte: 9 characters, the zero byte and 15 more make 25.
  writeFile("note.ltC", {std::string("total = 0\0reset the total", 25)});
  report({{8, "NAME", 'N', 0, "", 1}}, {{1, {"#lib(note)"}}});
  const std::vector<std::string> lines = reports("C");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[6], "40006" + at41("  TOTAL = 0", "RESET THE TOTAL"));
}

TEST_F(ReportsTest, TheHeaderSystemNameBecomesTheRunsWhenItHasOne) {
  for (const auto& [header, run] : {std::pair{"OTHER", "OTHER"}, std::pair{"", "SHOP"}}) {
    // The phase overwrites the name in the request, so each round starts again from "SHOP"; an
    // empty header name has to leave it alone.
    request_.systemName = "SHOP";
    report({}, {}, header);
    reports("C");
    EXPECT_EQ(request_.systemName, run) << header;
  }
}

TEST_F(ReportsTest, LoopProceduresForTheMomentsWithStatements) {
  report({}, {});
  request_.reportLoops[0] = 1;  // statements for the second moment only
  request_.reportLoops[1] = 1;
  // Loop 3 has statements but does not exist in the program.
  const std::vector<dictionary::ReportLoopStatement> loops = {
      {1, 2, '\1', "? 'line'"},        {2, 1, '\1', "#PUBLIC tot"}, {2, 1, '\2', "tot = 0"},
      {2, 2, '\1', "tot = tot + ~~"}, {3, 1, '\1', "never = 1"}};
  // Loop 1 has nothing for its first moment and gets brlp_1 only. The declaration of loop 2 takes
  // 00500 from the declarations block, and the next line goes on with 40011, so neither counter
  // disturbs the other. Loop 3 stays out because its entry in reportLoops is not set.
  EXPECT_EQ(reports("C", loops),
            (std::vector<std::string>{
                "40000 ",
                "40001" + kStars,
                "40002" + at41("PROCEDURE abbrlp_1", "Statements before report loop 1 record printed"),
                "40003 ",
                "40004  ? 'line'",
                "40005  RETURN",
                "40006" + kStars,
                "40007 ",
                "40008" + kStars,
                "40009" + at41("PROCEDURE abbrls_2", "Statements before report loop 2 starts"),
                "40010 ",
                "00500  PUBLIC TOT",  // the declaration in the declarations block
                "40011  TOT = 0",
                "40012  RETURN",
                "40013" + kStars,
                "40014 ",
                "40015" + kStars,
                "40016" + at41("PROCEDURE abbrlp_2", "Statements before report loop 2 record printed"),
                "40017 ",
                "40018  tot = tot + ~~",
                "40019  RETURN",
                "40020" + kStars,
            }));
  // The loops have no current field.
  const std::string heading = "PROCEDURE brlp_2" + std::string(1, kCommentMark) +
                              "Statements before report loop 2 record printed";
  EXPECT_EQ(errors_, std::vector<std::string>{heading + ": SYNTAX ~~ CANNOT BE USED"});
  EXPECT_EQ(blocks_.counter(Block::kDeclarations), 501);
}

TEST_F(ReportsTest, NoReportNameNoLines) {
  // The statements and loop 1 are there to show that the empty name alone stops the phase, even
  // before the FoxBASE frame.
  request_.reportName = "";
  request_.reportLoops[0] = 1;
  report({{1, "NAME", 'N', 0, "", 1}}, {{1, {"a = 1"}}});
  EXPECT_TRUE(reports("F", {{1, 1, '\1', "n = 0"}}).empty());
  EXPECT_TRUE(errors_.empty());
}

// The driver runs the phase in its reports hook, after "Report processing"
// on row 18, and only for a program with a report.
TEST_F(ReportsTest, TheDriverRunsThePhaseWithItsProgressLine) {
  report({{2, "NAME", 'N', 0, "", 1}}, {{1, {"a = 1"}}});
  dictionary::KeyedFile pd(kProgramDefinitionChannel);
  ASSERT_TRUE(pd.create(request_.programDefinitionFile));
  pd.close();
  request_.systemFile = request_.programDefinitionFile;  // any ORLA file will do
  for (const std::string report : {"SALES", ""}) {
    request_.reportName = report;
    MemorySink sink;
    testing::RecordingScreen screen;
    PhaseHooks hooks;
    hooks.reports = runReportsPhase;
    ASSERT_EQ(runGeneration(request_, settings_, sink, screen, hooks), RunEnd::kNormal);
    bool shown = false;
    for (const auto& s : screen.shown) shown = shown || (s.row == 18 && s.col == 24 && s.text == "Report processing");
    EXPECT_EQ(shown, !report.empty()) << report;
    EXPECT_EQ(sink.text().find("PROCEDURE abrstm_2") != std::string::npos, !report.empty()) << report;
  }
  // The normal end leaves the build's channels open; a later test of this
  // process must find them closed.
  orla::OrlaCloseAll();
}

}  // namespace
}  // namespace zelmir::cforge
