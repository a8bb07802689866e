// The reference read, as the translator and the screen phase ask for it.
#include "cforge/translate/reference_read.h"

#include <gtest/gtest.h>

#include "cforge/translate/translator_fixture.h"

namespace zelmir::cforge::translate {
namespace {

using testing::kMark;
using testing::Written;

// Keeps what the two callbacks receive, in order of arrival, so that a test can compare lines and
// reports separately.
struct Recorded {
  std::vector<Written> lines;
  std::vector<std::string> reports;
};

// Starts at indentation 4, so an expected position is 4 plus 2 for each IF that is open. The
// callbacks copy the text, because the views they get can point to strings that end with the call.
Recorded readReference(const GenerationRequest& request, bool clipper, const ReferenceRead& read) {
  Recorded r;
  writeReferenceRead(
      request, clipper, read, 4, [&](std::string_view text, int at) { r.lines.push_back({std::string(text), at}); },
      [&](std::string_view message) { r.reports.emplace_back(message); });
  return r;
}

TEST(ReferenceReadTest, ScreenFieldInItsFirstPassFoxBase) {
  GenerationRequest request = testing::sampleRequest();
  request.searchOption = "Y";
  ReferenceRead read{"CUSTOMER", "CUSTNO", true, true, "DO FPsay_1"};
  const Recorded r = readReference(request, false, read);
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(r.lines, (std::vector<Written>{
                         {"IF exit_req", 4},
                         {"temp_num = temp_num - 1", 6},
                         {"LOOP", 6},
                         {"ENDIF", 4},
                         {"IF auto_ref", 4},
                         {"DO FPseekrec WITH 'CUSTOMER',  1, 'RG'" + kMark + " Seek Ref. CUSTOMER Customers", 6},
                         {"IF seek_stat > 0 .AND. seek_stat < 5", 6},
                         {"msg_line2 = std_text[3]", 8},
                         {"DO zm_unref WITH 'CUSTOMER'", 8},
                         {"auto_ref = .f.", 8},
                         {"DO FPsay_1", 8},
                         {"auto_ref = .t.", 8},
                         {"DO prt_err", 8},
                         {"ENDIF", 6},
                         {"IF seek_stat > 0", 6},
                         {"LOOP", 8},
                         {"ENDIF", 6},
                         {"ENDIF", 4},
                     }));
}

TEST(ReferenceReadTest, FaultsOfTheFile) {
  GenerationRequest request = testing::sampleRequest();
  const Recorded missing = readReference(request, true, {"NOFILE", "CUSTNO", false, false, ""});
  EXPECT_EQ(missing.reports,
            std::vector<std::string>{"REFERENCE FILE NOFILE NOT FOUND FOR PROCESS OF FIELD CUSTNO"});
  EXPECT_TRUE(missing.lines.empty());

  request.files[0].accessCode = 4;  // ORDERS, type "U"
  const Recorded illegal = readReference(request, true, {"ORDERS", "CUSTNO", false, false, ""});
  EXPECT_EQ(illegal.reports,
            (std::vector<std::string>{
                "REFERENCE FILE ORDERS FOR PROCESS OF FIELD CUSTNO IS AN ILLEGAL TYPE OF FILE",
                "REFERENCE READ FILE ORDERS FOR PROCESS OF FIELD CUSTNO IS NOT DECLARED AS A REFERENCE OR "
                "SPECIAL FILE"}));
  ASSERT_EQ(illegal.lines.size(), 6u);
  EXPECT_EQ(illegal.lines[0].text, "DO FPORDERS_s WITH 1, 'RG'" + kMark + " Seek Ref. ORDERS File ORDERS");
}

TEST(ReferenceReadTest, FromAStatementReportsThroughTheServices) {
  testing::TranslatorFixture f;
  f.context.currentField = {"CUSTNO", false, 0, ""};
  const TranslationResult r = f.translate("#seek ref(nofile)");
  EXPECT_EQ(r.status, StatementStatus::kWritten);
  EXPECT_EQ(f.services.reports,
            std::vector<std::string>{"REFERENCE FILE NOFILE NOT FOUND FOR PROCESS OF FIELD CUSTNO"});
  EXPECT_TRUE(f.services.lines.empty());

  // A statement stands in a procedure of its own, outside the field loop:
  // the read and its message, and no LOOP.
  f.translate("#seek ref(customer)");
  ASSERT_EQ(f.services.lines.size(), 6u);
  EXPECT_EQ(f.services.lines[0].text.substr(0, 20), "DO FPCUSTOMER_s WITH");
  EXPECT_EQ(f.services.lines[1].text, "IF seek_stat > 0 .AND. seek_stat < 5");
  EXPECT_EQ(f.services.lines[3].text, "DO zm_unref WITH 'CUSTOMER'");
  EXPECT_EQ(f.services.lines[5].text, "ENDIF");
  for (const Written& w : f.services.lines) EXPECT_NE(w.text, "LOOP");
}

}  // namespace
}  // namespace zelmir::cforge::translate
