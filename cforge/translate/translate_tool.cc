/*
 * Feeds input lines one by one to the statement translator and prints what each one caused. One
 * ToolRun serves the whole input, so its translator context and line numbering carry over from
 * statement to statement. Written lines gather in a memory sink and faults in a list; both are
 * printed and emptied after each translation. When a statement opens a library, the library's
 * lines go through the same path. An error changes the exit status but does not stop the run.
 */
#include "cforge/translate/translate_tool.h"

#include <cctype>
#include <string>
#include <vector>

#include "cforge/generator.h"
#include "cforge/phases/declarations.h"
#include "cforge/generator_screen.h"
#include "cforge/source_sink.h"
#include "cforge/translate/caller_protocol.h"
#include "cforge/translate/library_text.h"
#include "cforge/translate/system_field_finder.h"
#include "dictionary/system_file.h"

namespace zelmir::cforge::translate {
namespace {

constexpr int kSectionIndentation = 2;
constexpr int kSystemChannel = 2;

// The members are wired to each other: writer_ works on sink_ and screen_, services_ on writer_,
// and the report callback on this object. They are initialised in the order declared, so that
// order matters, and the object must stay where it was built.
class ToolRun {
 public:
  ToolRun(const GenerationRequest& request, const StartupSettings& settings, const FieldFinder& finder,
          std::ostream& out)
      : out_(out),
        dataDirectory_(settings.dataDirectory),
        writer_(writerSettings(request, settings), sink_, screen_),
        services_(writer_, settings.dataDirectory, finder,
                  [this](std::string_view message) { reports_.emplace_back(message); }) {
    writer_.setLineNumber(firstNumber(Block::kSections));
    // Kept as a pointer, so the request must outlive the run.
    context_.request = &request;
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
  ToolRun run(request, settings, finder, out);
  bool ok = true;
  std::string line;
  while (std::getline(in, line)) {
    // Removes the carriage return that input with CR LF line ends leaves behind.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The statement is handled first and combined afterwards, so one error does not keep later
    // lines from running.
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
