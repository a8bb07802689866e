/*
 * Checks the splitting of messages on its own, then the life of the listing on real files, and
 * last the dropping of reports within a whole generation run. The file tests share a fixture that
 * gives each test its own directory and a recording screen. They compare the listing byte for
 * byte, since both its line ends and an older listing left in place matter.
 */
#include "cforge/error_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cforge/generator.h"
#include "cforge/test_support.h"
#include "console/runtime_error.h"
#include "dictionary/keyed_file.h"

namespace zelmir::cforge {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as written, so the comparisons can see them.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(ListingLinesTest, SplitsAt79WithTwoBlankContinuations) {
  std::string message;
  // The cycling letters make a piece cut one character too early or too late differ from the
  // expected one.
  for (int i = 0; i < 200; ++i) message += static_cast<char>('a' + i % 26);
  const auto lines = listingLines(message);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], message.substr(0, 79));
  EXPECT_EQ(lines[1], "  " + message.substr(79, 77));
  EXPECT_EQ(lines[2], "  " + message.substr(156));
  for (const auto& line : lines) EXPECT_LE(line.size(), 79u);
}

TEST(ListingLinesTest, BoundaryLengths) {
  struct Case {
    size_t length;
    size_t lines;
  };
  // 79 fills the first line and 80 spills over; 156 is 79 + 77, two full lines, so 157 needs a
  // third.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{79, 1}, Case{80, 2}, Case{156, 2},
                       Case{157, 3}}) {
    SCOPED_TRACE(c.length);
    const std::string message(c.length, 'x');
    const auto lines = listingLines(message);
    EXPECT_EQ(lines.size(), c.lines);
    std::string joined = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].substr(0, 2), "  ");
      joined += lines[i].substr(2);
    }
    EXPECT_EQ(joined, message);  // nothing lost, nothing added
  }
}

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the directories apart, and the removal below clears what an
    // interrupted run left behind.
    dir_ = fs::temp_directory_path() /
           ("cforge_errors_" + std::string(::testing::UnitTest::GetInstance()
                                               ->current_test_info()
                                               ->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "PROG.GEN").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string path_;
  testing::RecordingScreen screen_;
};

TEST_F(ErrorReportTest, FirstErrorReplacesAnOlderListingAndLaterOnesAppend) {
  std::ofstream(path_, std::ios::binary) << "OLD LISTING\r\n";
  ErrorReport report(path_, screen_);
  report.report("FIRST");
  report.report(std::string(100, 'y'));
  report.close();
  EXPECT_EQ(slurp(path_), "FIRST\r\n" + std::string(79, 'y') + "\r\n  " +
                              std::string(21, 'y') + "\r\n");
  EXPECT_EQ(screen_.errors, (std::vector<std::string>{"FIRST", std::string(100, 'y')}));
  EXPECT_EQ(report.count(), 2);
}

TEST_F(ErrorReportTest, OlderListingInAnotherCaseIsTheOneReplaced) {
  std::ofstream(dir_ / "prog.gen", std::ios::binary) << "OLD LISTING\r\n";
  ErrorReport report(path_, screen_);
  report.report("FIRST");
  report.close();
  EXPECT_EQ(slurp(dir_ / "prog.gen"), "FIRST\r\n");
  // A single entry proves that no PROG.GEN was made beside prog.gen where the file system tells
  // case apart.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

TEST_F(ErrorReportTest, RunWithoutErrorsLeavesOlderListingUntouched) {
  std::ofstream(path_, std::ios::binary) << "OLD LISTING\r\n";
  {
    ErrorReport report(path_, screen_);
    // Nothing was reported, so this close has no listing to release and must not create one.
    report.close();
  }
  EXPECT_EQ(slurp(path_), "OLD LISTING\r\n");
}

TEST_F(ErrorReportTest, ListingThatCannotBeCreatedIsARuntimeError) {
  ErrorReport report((dir_ / "no_such_dir" / "PROG.GEN").string(), screen_);
  try {
    report.report("X");
    FAIL() << "no run-time error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), rterr::kFileNotFound);
  }
}

// Tab ends the run for the user: the phase in hand runs on without writing,
// and what it would report neither shows nor touches the listing.
TEST_F(ErrorReportTest, ErrorsAfterTabAreDropped) {
  std::ofstream(path_, std::ios::binary) << "OLD LISTING\r\n";
  GenerationRequest request;
  request.programName = "PROG";
  request.programDefinitionFile = (dir_ / "PROGDEF").string();
  request.systemFile = (dir_ / "SYS.ZM").string();
  // Both files must exist: a failed open is reported before any phase runs, when no Tab has been
  // seen yet, and would replace the old listing.
  for (const std::string& path : {request.programDefinitionFile, request.systemFile}) {
    dictionary::KeyedFile file(1);
    ASSERT_TRUE(file.create(path));
    file.close();
  }
  StartupSettings settings;
  settings.dataDirectory = dir_.string() + "/";
  MemorySink sink;
  screen_.tabAtPoll = 1;
  PhaseHooks hooks;
  int reported = 0;
  hooks.sections = [&reported](GenerationContext& c) {
    // This write still reaches the sink, but afterwards the writer counts as aborted, so the
    // report that follows is dropped.
    c.writer.write("x = 1");
    c.errors.report("LATE ERROR");
    // The count is taken here because the error report lives only inside runGeneration.
    reported = c.errors.count();
  };
  EXPECT_EQ(runGeneration(request, settings, sink, screen_, hooks), RunEnd::kAborted);
  // runGeneration leaves both channels open, so they are closed by number before TearDown deletes
  // the files.
  dictionary::KeyedFile(kProgramDefinitionChannel).close();
  dictionary::KeyedFile(kSystemChannel).close();
  EXPECT_EQ(sink.text(), "16000x = 1\n");
  EXPECT_EQ(reported, 0);
  EXPECT_TRUE(screen_.errors.empty());
  EXPECT_EQ(slurp(path_), "OLD LISTING\r\n");
}

}  // namespace
}  // namespace zelmir::cforge
