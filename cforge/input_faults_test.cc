#include "cforge/input_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cforge/phases/screen_fixture.h"
#include "dictionary/statement_keys.h"
#include "orla/orla_file.h"

namespace zelmir::cforge {
namespace {

using testing::TestField;

class InputFaultsTest : public testing::ScreenPhaseTest {
 protected:
  bool listed(const std::string& message) const {
    return std::find(errors_.begin(), errors_.end(), message) != errors_.end();
  }
  static std::string controlBytesIn(const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
      for (char c : l)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return l;
    return "";
  }
};

// A byte 26, a line feed or a carriage return in a stored statement would
// end the program or split a numbered line: the statement is left out and
// the listing names where it stands; names and descriptions lose the byte.
TEST_F(InputFaultsTest, ControlBytesInStatementsNamesAndLayoutAreListedAndNeverWritten) {
  screen("S1", {"Row one", std::string("Row\x07two")},
         {TestField{.name = "CUSTNO",
                    .description = "Cust\x01no",
                    .get = {"#AFTER", "x = 1", "y = 2\x1a", "z = 3\nw = 4", "v = 5\r"}},
          TestField{.name = "SALES", .row = 6, .array = 'Y', .elementName = "I\x1bJ"}});
  {
    DeclaredFile cust;
    cust.name = "CUST";
    cust.description = "Custo\tmers";
    request_.files.push_back(cust);
  }
  for (const std::string dialect : {"C", "F"}) {
    errors_.clear();
    const std::vector<std::string> program = generate(dialect);
    EXPECT_EQ(controlBytesIn(program), "") << dialect;
    EXPECT_NE(std::find_if(program.begin(), program.end(),
                           [](const std::string& l) { return l.find("X = 1") != std::string::npos; }),
              program.end()) << ::testing::PrintToString(program);
    for (const char* gone : {"Y = 2", "Z = 3", "W = 4", "V = 5"})  // statements are upper-cased
      EXPECT_EQ(std::find_if(program.begin(), program.end(),
                             [&](const std::string& l) { return l.find(gone) != std::string::npos; }),
                program.end())
          << gone;
    for (const char* m : {"CONTROL CHARACTER (CODE 26 AT CHARACTER 6) IN LINE 3 OF FIELD 11 EDIT STATEMENTS IN "
                          "S1.VP - LINE LEFT OUT",
                          "CONTROL CHARACTER (CODE 10 AT CHARACTER 6) IN LINE 4 OF FIELD 11 EDIT STATEMENTS IN "
                          "S1.VP - LINE LEFT OUT",
                          "CONTROL CHARACTER (CODE 13 AT CHARACTER 6) IN LINE 5 OF FIELD 11 EDIT STATEMENTS IN "
                          "S1.VP - LINE LEFT OUT",
                          "CONTROL CHARACTER (CODE 7 AT CHARACTER 4) IN ROW 2 OF SCREEN LAYOUT S1.SD - LEFT OUT",
                          "CONTROL CHARACTER (CODE 27 AT CHARACTER 2) IN THE ELEMENT NAME OF FIELD DEFINITION 2 OF "
                          "S1.FD - LEFT OUT",
                          "CONTROL CHARACTER (CODE 1 AT CHARACTER 5) IN THE DESCRIPTION OF FIELD DEFINITION 1 OF "
                          "S1.FD - LEFT OUT"})
      EXPECT_TRUE(listed(m)) << m << "\n" << ::testing::PrintToString(errors_);
  }
}

TEST_F(InputFaultsTest, RequestTextsLoseTheirControlBytes) {
  {
    DeclaredFile cust;
    cust.name = "CUST";
    cust.description = "Custo\tmers";
    request_.files.push_back(cust);
  }
  ScreenFieldEntry entry;
  entry.fieldName = "A\nB";
  entry.element = "[\x1a]";
  request_.screenFieldTable.push_back(entry);
  run("C", [](GenerationContext& c, translate::TranslatorContext&, translate::TranslatorServices&) {
    cleanRequest(c);
  });
  EXPECT_EQ(request_.files[0].description, "Customers");
  EXPECT_EQ(request_.screenFieldTable[0].fieldName, "AB");
  EXPECT_EQ(request_.screenFieldTable[0].element, "[]");
  EXPECT_EQ(errors_, (std::vector<std::string>{
                         "CONTROL CHARACTER (CODE 9 AT CHARACTER 6) IN THE DESCRIPTION OF FILE 1 OF THE REQUEST - "
                         "LEFT OUT",
                         "CONTROL CHARACTER (CODE 26 AT CHARACTER 2) IN THE ELEMENT OF SCREEN FIELD 1 OF THE "
                         "REQUEST - LEFT OUT",
                         "CONTROL CHARACTER (CODE 10 AT CHARACTER 2) IN THE FIELD NAME OF SCREEN FIELD 1 OF THE "
                         "REQUEST - LEFT OUT"}));
}

// A processing file of another key length would give its statements cut to
// that length: it is named in the listing, and neither read nor changed.
TEST_F(InputFaultsTest, AProcessingFileOfAnotherKeyLengthIsNotRead) {
  screen("S1", {}, {TestField{.name = "CUSTNO", .get = {"x = 1"}}});
  const std::string vp = path("S1.VP");
  std::unique_ptr<orla::OrlaFile> file;
  ASSERT_EQ(orla::OrlaFile::create(vp, 80, 'U', "", file), 0);
  std::string key = dictionary::encode(dictionary::StatementKey{11, 0, 1, "y = 2"}).substr(0, 80);
  ASSERT_EQ(file->add(key, 1), 0);
  file.reset();
  const std::vector<std::string> program = generate("C");
  EXPECT_TRUE(listed("PROCESSING FILE " + vp + " HAS KEY LENGTH 80, NOT 110 - NOT READ"))
      << ::testing::PrintToString(errors_);
  for (const std::string& l : program) EXPECT_EQ(l.find("y = 2"), std::string::npos) << l;
  ASSERT_EQ(orla::OrlaFile::open(vp, file), 0);
  EXPECT_EQ(file->keyLength(), 80);
  orla::OrlaFile::Entry entry;
  EXPECT_EQ(file->seek(orla::OrlaFile::Seek::kFirst, "", entry), 0);
  EXPECT_EQ(entry.key, key);
}

}  // namespace
}  // namespace zelmir::cforge
