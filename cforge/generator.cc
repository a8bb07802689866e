#include "cforge/generator.h"

#include <utility>

#include "cforge/error_report.h"
#include "cforge/input_faults.h"
#include "cforge/phases/finish_phase.h"
#include "cforge/numbering_check.h"
#include "dictionary/keyed_file.h"
#include "dictionary/menu_file.h"
#include "orla/isam_report.h"

namespace zelmir::cforge {

WriterSettings writerSettings(const GenerationRequest& request, const StartupSettings& settings) {
  WriterSettings w;
  w.clipper = settings.dialect == "C";
  w.programPrefix = request.programPrefix;
  w.arrayOpenBracket = request.arrayOpenBracket;
  w.arrayCloseBracket = request.arrayCloseBracket;
  return w;
}

MenuPrograms readMenuPrograms(GenerationContext& context) {
  MenuPrograms programs;
  if (context.request.masterProgram != 1) return programs;
  const std::string path = context.definitionPath(context.request.menuFileStem, ".QXF");
  dictionary::MenuFile menu;
  const dictionary::MenuReadStatus status = dictionary::readMenuFile(path, menu);
  if (status == dictionary::MenuReadStatus::kMissing) {
    // Without the menu the dispatcher keeps only its OTHERWISE branch.
    context.errors.report("MENU FILE " + context.request.menuFileStem +
                          ".QXF NOT FOUND - NO PROGRAMS IN MENU DISPATCHER");
    return programs;
  }
  if (status == dictionary::MenuReadStatus::kTruncated)
    context.errors.report("MENU FILE " + context.request.menuFileStem +
                          ".QXF ENDS INSIDE AN ENTRY");
  programs.found = true;
  for (const dictionary::MenuEntry& entry : menu.entries) programs.programs.push_back(entry.program());
  return programs;
}

namespace {
void runHook(const std::function<void(GenerationContext&)>& hook, GenerationContext& context) {
  if (hook && !context.writer.aborted()) hook(context);
}
}  // namespace

RunEnd runGeneration(GenerationRequest& request, const StartupSettings& settings,
                     SourceSink& sink, GeneratorScreen& screen, const PhaseHooks& hooks,
                     int* faults) {
  LineWriter writer(writerSettings(request, settings), sink, screen);
  writer.setSizeCounter(request.generatedSize);
  NumberingBlocks blocks(request.declarationsCounter);
  ErrorReport errors(settings.dataDirectory + request.programName + ".GEN", screen);
  // After Tab the phase in hand runs on without writing; it must not report
  // either (the run has ended for the user).
  errors.stopWhen([&writer] { return writer.aborted(); });
  writer.setFaultHandler([&errors](std::string_view message) { errors.report(message); });
  GenerationContext context{request, settings, writer, blocks, errors, screen};

  // The program definition file and the system file, on the channels the
  // phases read them from. A file that cannot be opened is an ORLA fault of
  // the run: reported, and the phases find nothing in it.
  for (const auto& [channel, path] :
       {std::pair{kProgramDefinitionChannel, request.programDefinitionFile},
        std::pair{kSystemChannel, request.systemFile}}) {
    dictionary::KeyedFile file(channel);
    // Read as one state: a program saving meanwhile is seen whole or not.
    const bool opened = file.openToRead(path);
    if (!opened)
      errors.report(orla::isamErrorLineInProgram(file.lastError(), "CFORGE") + ": " + path);
    if (channel == kSystemChannel) context.systemFileOpen = opened;
    if (channel == kProgramDefinitionChannel) context.programDefinitionOpen = opened;
  }

  // Texts of the request that reach the source hold no control byte.
  cleanRequest(context);

  // Start-up: the progress text, the starting counters (the screen phase
  // begins in the screen-procedures block, the field procedures wait in
  // theirs), the list pre-scan and the key fields.
  screen.showText(18, 24, "Screen processing");
  writer.setLineNumber(firstNumber(Block::kScreenProcedures));
  runHook(hooks.listPrescan, context);
  runHook(hooks.keyFields, context);

  // The phases, in their fixed order.
  runHook(hooks.screens, context);
  runHook(hooks.lists, context);
  if (!request.reportName.empty() && !writer.aborted()) {
    screen.showText(18, 24, "Report processing");
    runHook(hooks.reports, context);
  }
  if (!writer.aborted()) {
    screen.showText(18, 24, "Statements          ");
    runHook(hooks.sections, context);
  }
  if (!writer.aborted()) {
    const MenuPrograms menu = readMenuPrograms(context);
    generateFinish(context, menu);
    blocks.setCounter(Block::kFinish, writer.lineNumber());
    checkNumberingBlocks(context);
  }
  errors.close();
  if (faults) *faults = errors.count();
  if (writer.aborted()) return RunEnd::kAborted;

  request.generatedSize = writer.sizeCounter();
  request.declarationsCounter = blocks.counter(Block::kDeclarations);
  return RunEnd::kNormal;
}

}  // namespace zelmir::cforge
