// Fixture of the tests of the translating phases (sections, colour
// settings): a data directory of its own for statement, colour and library
// files, a request, and a run of one phase over the real line writer,
// numbering blocks, error report and translator services, giving back the
// numbered lines and the messages the error report showed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cforge/generator.h"
#include "cforge/test_support.h"
#include "cforge/translate/writer_services.h"

namespace zelmir::cforge::testing {

// Code, then blanks up to text position 41, "&&" and the comment (the code
// includes its indentation).
inline std::string at41(const std::string& code, const std::string& comment) {
  return code + std::string(code.size() < 40 ? 40 - code.size() : 0, ' ') + "&&" + comment;
}
inline const std::string kStars(79, '*');

class PhaseTest : public ::testing::Test {
 protected:
  using Phase = std::function<void(GenerationContext&, translate::TranslatorContext&,
                                   translate::TranslatorServices&)>;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("cforge_phase_") + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
            info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    settings_.dataDirectory = dir_.string() + "/";
    settings_.foreground = 7;
    settings_.background = 1;
    request_.programName = "PRG";
    request_.programPrefix = "ab";
    request_.fileProcedurePrefix = "fp";
    request_.programOption = "Y";
    request_.arrayOpenBracket = "[";
    request_.arrayCloseBracket = "]";
    request_.declarationKeywords = {"PUBLIC", "PRIVATE"};
    request_.declarationsCounter = 500;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A text file of the data directory, each line ended by CR LF.
  void writeFile(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(dir_ / name, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }

  // Runs `phase` with the dialect `dialect` ("C" or "F"); returns the lines
  // written, and keeps the messages in errors_ and the blocks' counters in
  // blocks_.
  std::vector<std::string> run(const std::string& dialect, const Phase& phase) {
    settings_.dialect = dialect;
    WriterFixture f(writerSettings(request_, settings_));
    blocks_ = NumberingBlocks(request_.declarationsCounter);
    ErrorReport errors((dir_ / (request_.programName + ".GEN")).string(), f.screen);
    GenerationContext context{request_, settings_, f.writer, blocks_, errors, f.screen};
    translate::WriterServices services(f.writer, settings_.dataDirectory, {},
                                       [&](std::string_view m) { errors.report(m); });
    translate::TranslatorContext translator;
    translator.request = &request_;
    translator.dialect = dialect;
    translator.commandSign = '#';
    translator.fieldDelimiter = '~';
    translator.sectionKind = translate::SectionKind::kNoCurrentField;
    phase(context, translator, services);
    errors.close();
    errors_ = f.screen.errors;
    return f.lines();
  }

  std::filesystem::path dir_;
  StartupSettings settings_;
  GenerationRequest request_;
  NumberingBlocks blocks_;
  std::vector<std::string> errors_;
};

}  // namespace zelmir::cforge::testing
