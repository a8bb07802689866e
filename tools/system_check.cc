#include "tools/system_check.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "cforge/generator.h"
#include "cforge/generator_screen.h"
#include "cforge/line_writer.h"
#include "cforge/phases/declarations.h"
#include "cforge/phases/list_prescan_phase.h"
#include "cforge/phases/section_table.h"
#include "cforge/source_sink.h"
#include "cforge/startup_files.h"
#include "cforge/translate/caller_protocol.h"
#include "cforge/translate/system_field_finder.h"
#include "cforge/translate/translator.h"
#include "cforge/translate/writer_services.h"
#include "console/runtime_error.h"
#include "dictionary/clean_text.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_check.h"
#include "dictionary/statement_file.h"
#include "dictionary/statement_keys.h"
#include "dictionary/system_file.h"
#include "stmted/field_list.h"
#include "zmdefs/system_inventory.h"
#include "zmdefs/export_parts.h"

namespace zelmir::tools {

using cforge::Block;
using cforge::GenerationRequest;
namespace translate = cforge::translate;

namespace {

constexpr int kSystemChannel = 2;  // the channel a build leaves the system file on
// The translator needs an indentation, but only the status and message of its result are read
// here, so the value does not show in a fault's place.
constexpr int kIndentation = 2;

// One stored statement and where it stands.
struct Stored {
  // Built while the store is read, because run() sees only a flat list and can no longer tell
  // which file, field or loop a line came from.
  std::string where;
  std::string text;
};

// Every file of the system declared, every index open: the context of a
// check without a generation request.
GenerationRequest requestFromSystem(const std::string& system, const std::string& program,
                                    const exporting::SystemRecords& records,
                                    const std::vector<std::string>& screens) {
  GenerationRequest r;
  r.systemName = system;
  // Without a named program the system's name stands in, so the request has a program name either
  // way.
  r.programName = program.empty() ? system : program;
  r.programOption = "N";
  r.searchOption = "N";
  r.arrayOpenBracket = "[";
  r.arrayCloseBracket = "]";
  r.parametersKeyword = "PARAMETERS";
  r.conditionalFunctionName = "IIF";
  r.declarationKeywords = {"PUBLIC", "PRIVATE"};
  for (const dictionary::FileRecord& f : records.files) {
    // TMPFLD stays undeclared although it has a file record, so the translator's context does not
    // list it among the program's files.
    if (f.name == "TMPFLD") continue;
    cforge::DeclaredFile d;
    d.name = f.name;
    d.description = f.description;
    d.type = "U";
    for (const dictionary::IndexRecord& x : records.indexes) {
      // Index numbers start at 1 and the key arrays at 0, so index 1 fills slot 0. The range test
      // keeps the subscripts below inside kKeysPerFile slots.
      if (x.file != f.name || x.number < 1 || x.number > cforge::kKeysPerFile) continue;
      d.keyOpen[x.number - 1] = "Y";
      d.keyExpressions[x.number - 1] = x.construction;
      d.keyUniqueness[x.number - 1] = std::string(1, x.dupFlag);
      // The first accepted index in record order becomes the file's key number, not the lowest:
      // records numbered 2 and then 1 leave 2 here.
      if (d.keyNumber == 0) d.keyNumber = x.number;
    }
    r.files.push_back(d);
  }
  // Screens past kMaxScreens are left out of the request, since it has no slot for them.
  // checkSystem still checks their statements, as it walks the full list.
  for (size_t i = 0; i < screens.size() && i < static_cast<size_t>(cforge::kMaxScreens); ++i)
    r.screens[i].name = screens[i];
  return r;
}

class Checker {
 public:
  // Members are built in declaration order, not in the order of this list: the writer takes
  // request_, sink_ and screen_, and the services take the writer, so those must stay declared
  // ahead of their users. The options, the system file and the result must outlive the Checker.
  Checker(const CheckOptions& o, const std::string& directory, const GenerationRequest& request,
          dictionary::SystemFile& system, CheckResult& result)
      : o_(o),
        directory_(directory),
        request_(request),
        result_(result),
        writer_(cforge::writerSettings(request_, o.settings), sink_, screen_),
        services_(writer_, o.settings.dataDirectory, translate::systemFieldFinder(system),
                  [this](std::string_view message) { reports_.emplace_back(message); }),
        lookup_(dictionary::systemFieldLookup(system)) {
    // Points at the Checker's own copy of the request, so a copied or moved Checker would carry a
    // pointer into the old object.
    base_.request = &request_;
    base_.dialect = o.settings.dialect;
    base_.commandSign = o.settings.commandSign;
    base_.fieldDelimiter = o.settings.fieldDelimiter;
    listPrescan();
  }

  // Plain concatenation: the data directory must be empty or end in its separator.
  std::string path(const std::string& name) const { return o_.settings.dataDirectory + name; }

  void screen(const std::string& stem) {
    dictionary::ScreenLayout layout;
    if (dictionary::readScreenLayout(path(stem + ".SD"), layout) != dictionary::LayoutReadStatus::kOk) {
      fault(path(stem + ".SD"), "the layout cannot be read whole; its statements are not checked");
      return;
    }
    controlBytes(path(stem + ".SD") + ": the description", layout.description);
    for (size_t r = 0; r < layout.rowText.size(); ++r)
      controlBytes(path(stem + ".SD") + ": row " + std::to_string(r + 1), layout.rowText[r]);
    std::map<int, dictionary::FieldDefinition> fields;
    for (int n = 1;; ++n) {
      dictionary::FieldDefinition d;
      if (dictionary::readFieldDefinition(path(stem + ".FD"), n, d) != dictionary::FieldReadStatus::kOk) break;
      const std::string where = path(stem + ".FD") + ": record " + std::to_string(n) + " " + d.name;
      controlBytes(where + ", the element name", d.elementName);
      controlBytes(where + ", the description", d.description);
      fields.emplace(d.fieldNumber, d);
    }
    forEachGroup(path(stem + ".VP"), [&](int number, int, const std::vector<Stored>& lines) {
      const std::string where = path(stem + ".VP") + ": field " + std::to_string(number);
      auto it = fields.find(number);
      if (it == fields.end()) {
        fault(where, "statements of a field the screen does not have");
        return;
      }
      const dictionary::FieldDefinition& d = it->second;
      translate::TranslatorContext t = base_;
      t.block = Block::kFieldProcedures;
      t.sectionKind = translate::SectionKind::kCurrentField;
      t.currentField = {d.name, d.array == 'Y', d.element, d.elementName};
      t.screenStatement = true;
      t.currentScreen = stem;
      run(lines, stmted::displayName(d), !layout.systemName.empty(), t);
    }, [&](int number, int process) {
      auto it = fields.find(number);
      return " " + (it == fields.end() ? std::string("?") : it->second.name) + ", " +
             (process == 0 ? "EDIT" : process == 1 ? "DISPLAY" : "process " + std::to_string(process));
    });
  }

  // Works like screen(), but ties statements to fields through the report field's statement key
  // instead of a field number.
  void report(const std::string& stem) {
    dictionary::ReportDefinition def;
    // A definition that does not read ends this report without a fault.
    if (!dictionary::readReportDefinition(path(stem + ".RD"), def)) return;
    forEachGroup(path(stem + ".RV"), [&](int key, int, const std::vector<Stored>& lines) {
      const dictionary::ReportField* field = nullptr;
      // Several fields may carry the same key; the first in definition order supplies the context,
      // and the label below picks the same one.
      for (const dictionary::ReportField& f : def.fields)
        if (f.statementKey == key && !field) field = &f;
      if (!field) {
        fault(path(stem + ".RV") + ": key " + std::to_string(key), "statements of no report field");
        return;
      }
      translate::TranslatorContext t = base_;
      t.block = Block::kFieldProcedures;
      t.sectionKind = translate::SectionKind::kReport;
      t.currentField = {field->name, field->array == 'Y', field->element, field->elementExpression};
      t.reportTotalField = field->name == "REPTOT";
      // displayName takes a screen field definition, so the report field's name and element are
      // copied into one to get the edited field's text.
      dictionary::FieldDefinition shown;
      shown.name = field->name;
      shown.array = field->array;
      shown.element = field->element;
      shown.elementName = field->elementExpression;
      run(lines, stmted::displayName(shown), true, t);
    }, [&](int key, int) {
      for (const dictionary::ReportField& f : def.fields)
        if (f.statementKey == key) return " " + f.name;
      return std::string();
    });
  }

  void programDefinition(const std::string& file) {
    std::vector<std::string> keys;
    if (!readKeys(path(file), keys)) return;
    std::map<std::pair<std::string, int>, std::vector<Stored>> lists;
    std::map<std::pair<int, int>, std::vector<Stored>> loops;
    for (const std::string& key : keys) {
      dictionary::ListStatement l;
      dictionary::ReportLoopStatement r;
      if (dictionary::decode(key, l)) {
        auto& lines = lists[{l.screen, l.kind}];
        lines.push_back({path(file) + ": list " + l.screen + (l.kind == 1 ? ", before the list" : ", before each record") +
                             ", line " + std::to_string(lines.size() + 1),
                         l.text});
      } else if (dictionary::decode(key, r)) {
        auto& lines = loops[{r.loop, r.moment}];
        lines.push_back({path(file) + ": report loop " + std::to_string(r.loop) +
                             (r.moment == 1 ? ", before the loop" : ", before each record") + ", line " +
                             std::to_string(lines.size() + 1),
                         r.text});
      }
    }
    translate::TranslatorContext t = base_;
    t.block = Block::kFieldProcedures;
    t.sectionKind = translate::SectionKind::kNoCurrentField;
    for (const auto& [at, lines] : lists) run(lines, "", true, t, true);
    for (const auto& [at, lines] : loops) run(lines, "", true, t, true);
  }

  // Tries each section number from 1 to kSections. A section file that does not read is skipped
  // without a fault, so a program need not have them all.
  void sections(const std::string& program) {
    for (int n = 1; n <= cforge::kSections; ++n) {
      const std::string file = path(dictionary::statementFileName(program, n));
      std::vector<std::string> texts;
      if (!dictionary::readStatementFile(file, texts)) continue;
      std::vector<Stored> lines;
      for (size_t i = 0; i < texts.size(); ++i) lines.push_back({file + ":" + std::to_string(i + 1), texts[i]});
      translate::TranslatorContext t = base_;
      t.sectionKind = translate::SectionKind::kNoCurrentField;
      t.batchLogic = n == cforge::kBatchLogicSection;
      // The block decides where run() starts the writer's line numbers, so batch logic and user
      // procedures get their own and the remaining sections share one.
      t.block = n == cforge::kBatchLogicSection      ? Block::kBatchLogic
                : n == cforge::kUserProcedureSection ? Block::kUserProcedures
                                                     : Block::kSections;
      run(lines, "", true, t, true);
    }
  }

 private:
  // The list posting arguments a generation's start-up gives the posting
  // command, from the screens of the request and the program definition
  // file it names.
  void listPrescan() {
    cforge::NumberingBlocks blocks;
    cforge::ErrorReport dropped("", screen_, [](const std::string&) { return std::make_unique<cforge::MemorySink>(); });
    cforge::GenerationContext c{request_, o_.settings, writer_, blocks, dropped, screen_};
    dictionary::KeyedFile definitions(cforge::kProgramDefinitionChannel);
    const std::string file = programDefinitionIn(directory_, request_);
    c.programDefinitionOpen = !file.empty() && definitions.openToRead(path(file));
    cforge::runListPrescan(c);
    if (c.programDefinitionOpen) definitions.close();
    base_.listPostingArguments = c.screenRun.listPostingArguments;
    sink_.clear();
  }

  using Group = std::function<void(int number, int process, const std::vector<Stored>& lines)>;
  using Label = std::function<std::string(int number, int process)>;

  // The statement keys of a .VP or .RV file by number and process, in key
  // order; a missing file holds none.
  void forEachGroup(const std::string& file, const Group& group, const Label& label) {
    std::vector<std::string> keys;
    if (!readKeys(file, keys)) return;
    std::vector<std::pair<std::pair<int, int>, std::vector<Stored>>> groups;
    for (const std::string& key : keys) {
      const dictionary::StatementKey k = dictionary::decodeStatementKey(key);
      if (groups.empty() || groups.back().first != std::pair{k.number, k.process})
        groups.push_back({{k.number, k.process}, {}});
      const std::string name = file.size() > 3 && file.compare(file.size() - 3, 3, ".VP") == 0 ? "field" : "key";
      groups.back().second.push_back({file + ": " + name + " " + std::to_string(k.number) +
                                          label(k.number, k.process) + ", line " + std::to_string(k.line),
                                      k.text});
    }
    for (const auto& [at, lines] : groups) group(at.first, at.second, lines);
  }

  // Each line through the editor's check (with the lines before it that
  // end in ";") and through the translator; the check's fault stands for
  // the line when there is one.
  // Sections, list statements and report loops take declarations (and so
  // do the libraries they name); field statements do not.
  void run(const std::vector<Stored>& lines, const std::string& editedField, bool hasSystem,
           translate::TranslatorContext context, bool declarations = false) {
    declarations_ = declarations;
    dictionary::StatementCheckContext check;
    check.delimiter = std::string(1, o_.settings.fieldDelimiter);
    check.commandSign = std::string(1, o_.settings.commandSign);
    check.editedField = editedField;
    check.hasSystem = hasSystem;
    check.lookup = lookup_;
    writer_.setLineNumber(cforge::firstNumber(context.block));
    for (size_t i = 0; i < lines.size(); ++i) {
      ++result_.statements;
      if (controlBytes(lines[i].where, lines[i].text)) continue;
      std::string joined = lines[i].text;
      for (size_t j = i; j > 0 && !lines[j - 1].text.empty() && lines[j - 1].text.back() == ';'; --j)
        joined = lines[j - 1].text + joined;
      const std::string checked = dictionary::checkStatement(joined, check);
      const std::vector<std::string> translated = translateOne(lines[i].text, context);
      if (!checked.empty()) fault(lines[i].where, checked);
      else
        for (const std::string& m : translated) fault(lines[i].where, m);
    }
  }

  // The faults of one statement, and of the library it names.
  std::vector<std::string> translateOne(const std::string& text, translate::TranslatorContext& context) {
    // The services append to reports_ through their callback, so it must be empty before each
    // statement or old messages would be listed again.
    reports_.clear();
    // Taken before the translation, which may change it. Comparing both states tells a statement
    // that opens a library from a line inside one.
    const bool libraryLine = context.library.open;
    std::string declaration;
    // When declarations are allowed and the text is one, the translator gets the rewritten form in
    // `declaration` instead of the stored text.
    const bool declared = declarations_ && cforge::declarationStatement(text, context.commandSign,
                                                                         request_.declarationKeywords, declaration);
    const translate::TranslationResult result =
        translate::translateStatement(declared ? declaration : text, kIndentation, context, services_);
    // Copied, because the calls for library lines below clear reports_.
    std::vector<std::string> faults = reports_;
    sink_.clear();
    // A statement that opened a library stands for the library's lines:
    // its own result is not written, so it has no faults of its own.
    const bool opened = !libraryLine && context.library.open;
    if (!opened && result.status == translate::StatementStatus::kError) faults.push_back(result.message);
    if (opened) {
      int line = 0;
      translate::copyLibrary(context, [&](const std::string& library) {
        ++line;
        for (const std::string& m : translateOne(library, context))
          faults.push_back("library line " + std::to_string(line) + ": " + m);
      });
    }
    return faults;
  }

  void fault(const std::string& where, const std::string& message) {
    result_.faults.push_back(where + ": " + message);
  }

  // The keys of a keyed file; false when there is none. One that is there
  // but cannot be read is a fault: its statements are not checked.
  bool readKeys(const std::string& file, std::vector<std::string>& keys) {
    try {
      return exporting::readAllKeys(file, keys);
    } catch (const RuntimeError& e) {
      result_.faults.push_back(std::string(e.what()) + "; its statements are not checked");
      return false;
    }
  }

  // A control byte would end or split the generated line: a fault where it
  // stands. True when there is one.
  bool controlBytes(const std::string& where, const std::string& text) {
    const size_t at = dictionary::firstControlByte(text);
    if (at == std::string::npos) return false;
    fault(where, "a control character (code " + std::to_string(static_cast<unsigned char>(text[at])) +
                     " at character " + std::to_string(at + 1) + ") stands here; it is never written into the source");
    return true;
  }

  const CheckOptions& o_;
  std::string directory_;
  GenerationRequest request_;
  CheckResult& result_;
  cforge::MemorySink sink_;
  cforge::NullGeneratorScreen screen_;
  cforge::LineWriter writer_;
  std::vector<std::string> reports_;
  translate::WriterServices services_;
  dictionary::SystemFieldLookup lookup_;
  translate::TranslatorContext base_;
  bool declarations_ = false;
};

}  // namespace

CheckResult checkSystem(const CheckOptions& o) {
  CheckResult result;
  const std::string directory = o.settings.dataDirectory.empty() ? "." : o.settings.dataDirectory;
  const std::string stem = systemFileStem(directory, o.system);
  exporting::SystemRecords records;
  exporting::Notes unused;
  if (const std::string odd = systemFileNotAFile(directory, o.system); stem.empty() && !odd.empty()) {
    result.systemFound = true;
    result.systemUnreadable = o.settings.dataDirectory + odd + ": cannot be read (it is no file)";
    return result;
  }
  if (stem.empty()) return result;
  result.systemFound = true;
  const std::string systemPath = o.settings.dataDirectory + stem + ".ZM";
  try {
    if (!exporting::readSystemRecords(systemPath, records, unused))
      result.systemUnreadable = systemPath + ": cannot be read (it holds no system header)";
  } catch (const RuntimeError& e) {
    result.systemUnreadable = e.what();
  }
  if (!result.systemUnreadable.empty()) return result;
  std::vector<std::string> unreadable;
  const std::vector<std::string> screens = systemScreens(directory, stem, &unreadable);
  for (const std::string& layout : unreadable)
    result.faults.push_back(o.settings.dataDirectory + layout + ".SD: cannot be read as far as the system it names; if it is a screen of " +
                            stem + ", its statements are not checked");
  for (const std::string& damaged : damagedDefinitionFiles(directory, stem))
    result.faults.push_back(o.settings.dataDirectory + damaged);
  const std::vector<ProgramRequest> programs = programRequests(directory, stem, o.program);
  if (programs.empty() && !o.program.empty())
    result.notes.push_back("no generation request of program " + o.program + "; every file of the system declared");
  // Screens and reports in the context of the main program, or of every
  // file of the system when there is no program.
  const GenerationRequest request =
      programs.empty() ? requestFromSystem(stem, o.program, records, screens) : programs[0].request;

  dictionary::SystemFile system(kSystemChannel);
  if (!system.openToRead(systemPath)) {
    result.systemUnreadable = systemPath + ": cannot be read (it does not open)";
    return result;
  }
  // A screen is checked in the context of the first program that uses it
  // (a report, of the first that names it); one that no program uses, only
  // when no program was named, in the context of the whole system.
  const GenerationRequest wholeSystem = requestFromSystem(stem, o.program, records, screens);
  const GenerationRequest* unowned = programs.empty() ? &request : o.program.empty() ? &wholeSystem : nullptr;
  std::vector<const GenerationRequest*> contexts;
  for (const ProgramRequest& p : programs) contexts.push_back(&p.request);
  if (unowned) contexts.push_back(unowned);
  const auto owner = [&](const std::function<bool(const GenerationRequest&)>& uses) {
    for (const ProgramRequest& p : programs)
      if (uses(p.request)) return &p.request;
    return unowned;
  };
  std::map<const GenerationRequest*, std::vector<std::string>> screensOf, reportsOf;
  for (const std::string& screen : screens)
    if (const GenerationRequest* r = owner([&](const GenerationRequest& q) {
          for (int i = 0; i < q.screenCount(); ++i)
            if (exporting::sameName(q.screens[i].name, screen)) return true;
          return false;
        }))
      screensOf[r].push_back(screen);
  for (const std::string& report : systemReports(directory, stem))
    if (const GenerationRequest* r =
            owner([&](const GenerationRequest& q) { return exporting::sameName(q.reportName, report); }))
      reportsOf[r].push_back(report);
  for (const GenerationRequest* r : contexts) {
    if (!screensOf.count(r) && !reportsOf.count(r)) continue;
    Checker checker(o, directory, *r, system, result);
    for (const std::string& screen : screensOf[r]) checker.screen(screen);
    for (const std::string& report : reportsOf[r]) checker.report(report);
  }
  if (programs.empty() && !o.program.empty()) {
    Checker checker(o, directory, request, system, result);
    checker.sections(o.program);
  }
  // Each program's own statements in its own context; a program definition
  // file two programs share is checked once.
  std::set<std::string> definitionsDone, sectionsDone;
  for (const ProgramRequest& p : programs) {
    Checker checker(o, directory, p.request, system, result);
    const std::string definitions = programDefinitionIn(directory, p.request);
    if (!definitions.empty() && definitionsDone.insert(definitions).second) checker.programDefinition(definitions);
    if (sectionsDone.insert(p.request.programName).second) checker.sections(p.request.programName);
  }
  system.close();
  return result;
}

int runCheck(const std::vector<std::string>& arguments) {
  CheckOptions options;
  std::vector<std::string> positional;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--program" && i + 1 < arguments.size() && options.program.empty())
      options.program = arguments[++i];
    else
      positional.push_back(arguments[i]);
  }
  if (positional.size() != 1) {
    std::fprintf(stderr, "zelmir: usage: zelmir check SYSTEM [--program NAME]\n");
    return 1;
  }
  options.system = positional[0];
  CheckResult result;
  try {
    options.settings = cforge::readStartupFiles();
    result = checkSystem(options);
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zelmir: run-time error %d: %s\n", e.number(), e.what());
    return 2;
  }
  if (!result.systemUnreadable.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", result.systemUnreadable.c_str());
    return 2;
  }
  if (!result.systemFound) {
    std::fprintf(stderr, "zelmir: no system %s in %s\n", options.system.c_str(),
                 options.settings.dataDirectory.empty() ? "." : options.settings.dataDirectory.c_str());
    return 1;
  }
  for (const std::string& note : result.notes) std::fprintf(stderr, "zelmir: note: %s\n", note.c_str());
  for (const std::string& fault : result.faults) std::printf("%s\n", fault.c_str());
  std::fprintf(stderr, "zelmir: %d statements checked, %zu faults\n", result.statements, result.faults.size());
  return result.faults.empty() ? 0 : 1;
}

}  // namespace zelmir::tools
