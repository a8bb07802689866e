#include "cforge/translate/translate_tool.h"

#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "cforge/error_report.h"
#include "cforge/generator.h"
#include "cforge/generator_screen.h"
#include "cforge/input_faults.h"
#include "cforge/numbering_blocks.h"
#include "cforge/phases/declarations.h"
#include "cforge/phases/list_prescan_phase.h"
#include "cforge/source_sink.h"
#include "dictionary/keyed_file.h"
#include "cforge/translate/caller_protocol.h"
#include "cforge/translate/library_text.h"
#include "cforge/translate/system_field_finder.h"
#include "dictionary/system_file.h"

namespace zelmir::cforge::translate {
namespace {

constexpr int kSectionIndentation = 2;
constexpr int kSystemChannel = 2;

// The lines of the error report kept in memory, for the tool to print.
class ReportLines : public SourceSink {
 public:
  explicit ReportLines(std::vector<std::string>& lines) : lines_(lines) {}
  void writeLine(std::string_view line) override { lines_.emplace_back(line); }

 private:
  std::vector<std::string>& lines_;
};

// What a generation sets up before its phases, for the statements to be
// translated as a section takes them: the request's texts cleaned as the
// driver cleans them, and the list pre-scan (the posting arguments of
// every paged list, read from the screens' layouts and the program
// definition file). What the set-up writes (the declarations) is dropped;
// its faults are printed as reports before the first statement.
struct ToolSetup {
  GenerationRequest request;
  std::array<std::string, kMaxScreens> listPostingArguments{};
};

ToolSetup setUp(const GenerationRequest& original, const StartupSettings& settings, std::ostream& out) {
  ToolSetup setup{original};
  MemorySink sink;
  NullGeneratorScreen screen;
  LineWriter writer(writerSettings(setup.request, settings), sink, screen);
  NumberingBlocks blocks(setup.request.declarationsCounter);
  std::vector<std::string> reports;
  ErrorReport errors(settings.dataDirectory + setup.request.programName + ".GEN", screen,
                     [&reports](const std::string&) { return std::make_unique<ReportLines>(reports); });
  GenerationContext context{setup.request, settings, writer, blocks, errors, screen};
  dictionary::KeyedFile definitions(kProgramDefinitionChannel);
  context.programDefinitionOpen =
      !setup.request.programDefinitionFile.empty() && definitions.openToRead(setup.request.programDefinitionFile);
  if (!setup.request.programDefinitionFile.empty() && !context.programDefinitionOpen)
    out << "program definition file: not open\n";
  cleanRequest(context);
  writer.setLineNumber(firstNumber(Block::kScreenProcedures));
  runListPrescan(context);
  if (context.programDefinitionOpen) definitions.close();
  errors.close();
  for (const std::string& line : reports) out << "report: " << line << '\n';
  setup.listPostingArguments = context.screenRun.listPostingArguments;
  return setup;
}

class ToolRun {
 public:
  ToolRun(const ToolSetup& setup, const StartupSettings& settings, const FieldFinder& finder, std::ostream& out)
      : out_(out),
        dataDirectory_(settings.dataDirectory),
        writer_(writerSettings(setup.request, settings), sink_, screen_),
        services_(writer_, settings.dataDirectory, finder,
                  [this](std::string_view message) { reports_.emplace_back(message); }) {
    writer_.setLineNumber(firstNumber(Block::kSections));
    context_.request = &setup.request;
    context_.listPostingArguments = setup.listPostingArguments;
    context_.dialect = settings.dialect;
    context_.commandSign = settings.commandSign;
    context_.fieldDelimiter = settings.fieldDelimiter;
    context_.block = Block::kSections;
    context_.sectionKind = SectionKind::kNoCurrentField;
  }

  bool statement(const std::string& text) { return handle("statement: ", text); }

 private:
  // One statement as a statement section handles it: a declaration goes to
  // the declarations block, a library command is replaced by the library's
  // lines (each handled the same way). False when one gave an error.
  bool handle(const char* label, const std::string& text) {
    out_ << label << text << '\n';
    std::string declaration;
    const bool declared = cforge::declarationStatement(text, context_.commandSign,
                                                       context_.request->declarationKeywords, declaration);
    if (declared) out_ << "declaration (to the declarations block): " << declaration << '\n';
    // Noted before the translation, because only a change from closed to open means that this
    // statement named the library. A line of the library finds it already open and is reported in
    // the ordinary way.
    const bool libraryLine = context_.library.open;
    const TranslationResult result =
        translateStatement(declared ? declaration : text, kSectionIndentation, context_, services_);
    // Printed before the library branch, so written lines come directly after their statement.
    flushWritten();
    if (!libraryLine && context_.library.open) {
      // The library command itself writes nothing: its lines take its place.
      reports_.clear();
      out_ << "library: " << libraryFile(text) << " opened, its " << context_.library.lines.size()
           << " lines follow\n";
      out_ << "status: ok\n";
      bool ok = true;
      // handle() stands before "&& ok", so the lines after a failed one are still translated.
      copyLibrary(context_, [&](const std::string& line) { ok = handle("library statement: ", line) && ok; });
      return ok;
    }
    return show(result);
  }

  // The file a library command opened: the name between "LIB(" and ")".
  std::string libraryFile(const std::string& text) const {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The search runs on an upper-case copy of equal length, so its positions fit the original
    // text, from which the name is cut in its own case.
    const size_t open = upper.find("LIB(");
    const size_t close = open == std::string::npos ? open : upper.find(')', open);
    if (close == std::string::npos) return "the library";
    std::string name = text.substr(open + 4, close - open - 4);
    name.erase(0, name.find_first_not_of(' '));
    // "LIB( stock )" gives "stock". For a name of blanks only, the search gives npos, and npos + 1
    // wraps to 0, which leaves an empty name.
    name.erase(name.find_last_not_of(' ') + 1);
    return libraryPath(dataDirectory_, name, context_.dialect);
  }

  // Prints what a translation did. False for status error.
  bool show(const TranslationResult& result) {
    for (const std::string& report : reports_) out_ << "report: " << report << '\n';
    reports_.clear();
    if (result.status != StatementStatus::kWritten) out_ << "returned: " << result.text << '\n';
    switch (result.status) {
      case StatementStatus::kOk: out_ << "status: ok\n"; break;
      case StatementStatus::kWritten: out_ << "status: written\n"; break;
      case StatementStatus::kError: out_ << "status: error - " << result.message << '\n'; break;
    }
    return result.status != StatementStatus::kError;
  }

  void flushWritten() {
    const std::string& lines = sink_.text();
    size_t from = 0;
    // Only lines closed by a line feed are printed; clear() then empties the sink so that the next
    // statement shows its own lines alone.
    for (size_t end; (end = lines.find('\n', from)) != std::string::npos; from = end + 1) {
      out_ << "wrote: " << lines.substr(from, end - from) << '\n';
    }
    sink_.clear();
  }

  std::ostream& out_;
  std::string dataDirectory_;
  MemorySink sink_;
  NullGeneratorScreen screen_;
  LineWriter writer_;
  std::vector<std::string> reports_;
  WriterServices services_;
  TranslatorContext context_;
};

}  // namespace

int runTranslateTool(const GenerationRequest& request, const StartupSettings& settings,
                     const FieldFinder& finder, std::istream& in, std::ostream& out) {
  const ToolSetup setup = setUp(request, settings, out);
  ToolRun run(setup, settings, finder, out);
  bool ok = true;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ok = run.statement(line) && ok;
  }
  return ok ? 0 : 1;
}

int runTranslateTool(const GenerationRequest& request, const StartupSettings& settings, std::istream& in,
                     std::ostream& out) {
  dictionary::SystemFile system(kSystemChannel);
  // An empty name is tested first, so open() is not tried with it.
  if (request.systemFile.empty() || !system.open(request.systemFile)) {
    out << "system file: not open\n";
    return runTranslateTool(request, settings, FieldFinder{}, in, out);
  }
  // The finder refers to the local system file, so the whole run must end before the file is
  // closed.
  const int status = runTranslateTool(request, settings, systemFieldFinder(system), in, out);
  system.close();
  return status;
}

}  // namespace zelmir::cforge::translate
