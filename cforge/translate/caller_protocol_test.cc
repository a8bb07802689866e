// How callers write what the translator returns, the copy of a statement
// library, and the stand-alone translate tool.
#include "cforge/translate/caller_protocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cforge/translate/library_text.h"
#include "cforge/translate/translate_tool.h"
#include "cforge/translate/translator_fixture.h"
#include "dictionary/system_file.h"
#include "orla/service.h"

namespace zelmir::cforge::translate {
namespace {

using testing::TranslatorFixture;
using testing::Written;

// The three statements end in the three statuses: ok, error and written. For "#finish" the
// translator writes both lines itself, so the caller must add nothing after "RETURN".
TEST(CallerProtocolTest, WritesByStatus) {
  TranslatorFixture f;
  f.context.block = Block::kFieldProcedures;
  translateAndWrite("x = #true", 4, f.context, f.services, "PREFIX - ");
  translateAndWrite("x = #nosuch", 4, f.context, f.services, "PREFIX - ");
  translateAndWrite("#finish", 4, f.context, f.services, "PREFIX - ");
  EXPECT_EQ(f.services.lines, (std::vector<Written>{
                                  {"X = .t.", 4},
                                  {"X = #NOSUCH", 4},
                                  {"DO ABfinish", 4},
                                  {"RETURN", 4},
                              }));
  // The report quotes the statement as it was passed in, while the line written for it is already
  // in capitals.
  EXPECT_EQ(f.services.reports,
            std::vector<std::string>{"PREFIX - UNKNOWN USE OF THE COMMAND SIGN '#' in x = #nosuch"});
  for (Block b : f.services.blocks) EXPECT_EQ(b, Block::kFieldProcedures);
}

TEST(CallerProtocolTest, LibraryLinesAreCopiedWithTheExtraIndentation) {
  TranslatorFixture f;
  // The four entries give four written lines: one for "#true", none for the empty entry, one for
  // the refused "#lib(text)" and two for "#lastget". The name is looked up in capitals, though the
  // statement has it in small letters.
  f.services.libraries["TEXT.ltC"] = {"x = #true", "", "#lib(text)", "#lastget"};
  translateAndWrite("  #lib(text) && the texts", 2, f.context, f.services, "S: ");
  EXPECT_EQ(f.services.lines, (std::vector<Written>{
                                  {"X = .t.", 2},
                                  {"#LIB(TEXT)", 2},
                                  {"exit_req = .t.", 2},
                                  {"io_flag  = .t.", 2},
                              }));
  // The lines that "#lastget" writes from inside the translator get the extra indentation too, not
  // just those written by the caller.
  EXPECT_EQ(f.services.libraryIndentations, (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(f.services.reports,
            std::vector<std::string>{"S: UNKNOWN USE OF THE COMMAND SIGN '#' in #lib(text)"});
  EXPECT_FALSE(f.context.library.open);

  // Closed again: the next statement is written without the extra blanks.
  translateAndWrite("y = 1", 2, f.context, f.services, "S: ");
  EXPECT_EQ(f.services.libraryIndentations.back(), 0);
}

TEST(CallerProtocolTest, MissingLibraryIsAnError) {
  TranslatorFixture f;
  translateAndWrite("#lib(nosuch)", 0, f.context, f.services, "S: ");
  // A library that is not found leaves the library state closed. The copy step then does nothing,
  // and the error result of the first translation is reported and written like that of an ordinary
  // statement.
  EXPECT_EQ(f.services.reports, std::vector<std::string>{"S: LIBRARY NOSUCH NOT FOUND"});
  EXPECT_EQ(f.services.lines, (std::vector<Written>{{"#lib(nosuch)", 0}}));
}

// Gives each test its own data directory, named after the test, and removes it with its contents
// afterwards.
class TranslateToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("translate_tool_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    settings_.dataDirectory = dir_.string() + "/";
  }
  void TearDown() override {
    // Channels are closed before the directory is removed, because on some platforms an open file
    // cannot be deleted.
    orla::closeAllChannels();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  StartupSettings settings_;
  GenerationRequest request_ = testing::sampleRequest();
};

TEST_F(TranslateToolTest, PrintsWhatEachStatementGave) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the tool reads it. The line ends in CR LF, and neither byte may show up in the printed
  // library statement.
  std::ofstream(dir_ / "global.ltC") << "x = #true\r\n";
  // Knows one field, by its name in capitals; another name gives no value, which becomes the "NOT
  // DEFINED" error below.
  const FieldFinder finder = [](std::string_view name) -> std::optional<DictionaryField> {
    if (name == "AMOUNT") return DictionaryField{"AMOUNT", false};
    return std::nullopt;
  };
  std::istringstream in("#use(customer)\n#lastget\nx = |nosuch|\n#lib(global)\n");
  std::ostringstream out;
  // One failed statement among the four is enough for the result 1, and the tool still goes on to
  // the statements after it.
  EXPECT_EQ(runTranslateTool(request_, settings_, finder, in, out), 1);
  EXPECT_EQ(out.str(),
            "statement: #use(customer)\n"
            "returned: DO FPCUSTOMER_u WITH .f., 'YYNNNNNNNNNNNN' &&USE CUSTOMER\n"
            "status: ok\n"
            "statement: #lastget\n"
            "wrote: 70000  exit_req = .t.\n"
            "wrote: 70001  io_flag  = .t.\n"
            "status: written\n"
            "statement: x = |nosuch|\n"
            "returned: x = |nosuch|\n"
            "status: error - FIELD NOSUCH NOT DEFINED\n"
            "statement: #lib(global)\n"
            "library: " + (dir_ / "global.ltC").string() + " opened, its 1 lines follow\n"
            "status: ok\n"
            "library statement: x = #true\n"
            "returned: X = .t.\n"
            "status: ok\n");
}

TEST_F(TranslateToolTest, AllGoodGivesZero) {
  std::istringstream in("x = #true\n* comment\n");
  std::ostringstream out;
  // The finder is empty; neither statement names a field between bars, so none is needed.
  EXPECT_EQ(runTranslateTool(request_, settings_, {}, in, out), 0);
  EXPECT_NE(out.str().find("returned: * comment\n"), std::string::npos);
}

TEST_F(TranslateToolTest, ALibraryNameCannotLeaveTheDataDirectory) {
  std::filesystem::create_directories(dir_ / "sub");
  std::ofstream(dir_ / "sub" / "x.ltC") << "y = 1\n";
  std::vector<std::string> lines;
  // The file does exist: the next call reads it with "sub/" moved from the name into the
  // directory. The path may come from the directory argument but not from the library name.
  EXPECT_FALSE(readLibraryText(settings_.dataDirectory, "SUB/X", "C", lines));
  EXPECT_TRUE(readLibraryText(settings_.dataDirectory + "sub/", "X", "C", lines));
  EXPECT_EQ(lines, std::vector<std::string>{"y = 1"});
}

TEST_F(TranslateToolTest, FieldsComeFromTheRequestsSystemFile) {
  {
    // The inner block ends with the system file closed, so that the tool can open the same path
    // itself.
    dictionary::SystemFile system(3);
    ASSERT_TRUE(system.create((dir_ / "DEMO.ZM").string()));
    system.writeHeader(nullptr, dictionary::SystemHeader{"Demo", ""});
    system.writeFile(nullptr, dictionary::FileRecord{"ORDERS", "Orders", 1, 12, '\0', ""});
    for (const char* name : {"AMOUNT", "QTY"}) {
      dictionary::FieldRecord field;
      field.name = name;
      field.file = "ORDERS";
      field.type = "NU";
      field.width = field.definedWidth = 6;
      // QTY is an array of 3 elements and AMOUNT a single value. That difference shows in the
      // result: "|qty|(2)" becomes "QTY[2]", while "|amount|" becomes "M->AMOUNT".
      field.array = name == std::string("QTY") ? 'Y' : 'N';
      field.elements = field.array == 'Y' ? 3 : 0;
      system.writeField(nullptr, field);
    }
    system.close();
  }
  request_.systemFile = (dir_ / "DEMO.ZM").string();
  std::istringstream in("x = |amount| + |qty|(2)\n");
  std::ostringstream out;
  EXPECT_EQ(runTranslateTool(request_, settings_, in, out), 0);
  EXPECT_EQ(out.str(), "statement: x = |amount| + |qty|(2)\nreturned: X = M->AMOUNT + QTY[2]\nstatus: ok\n");

  // Without a system file the tool says so once and still translates. The field that worked above
  // is now undefined, which turns the result from 0 into 1.
  request_.systemFile.clear();
  std::istringstream again("x = |amount|\n");
  out.str("");
  EXPECT_EQ(runTranslateTool(request_, settings_, again, out), 1);
  EXPECT_EQ(out.str(),
            "system file: not open\nstatement: x = |amount|\nreturned: x = |amount|\n"
            "status: error - FIELD AMOUNT NOT DEFINED\n");
}

}  // namespace
}  // namespace zelmir::cforge::translate
