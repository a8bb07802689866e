/*
 * Finds the list area in a screen's layout, reads the list definition and list statements that go
 * with it from the program definition file, and formats the result as arguments of the posting
 * command. readScreenList does the main work and returns at the first step that finds nothing, so
 * later members keep their defaults and a caller tests area.found, defined or paged() first.
 * forEachPagedList applies it to the list screens. The file is opened only while
 * context.programDefinitionOpen holds.
 */
#include "cforge/phases/screen_list.h"

#include "cforge/text_helpers.h"
#include "dictionary/keyed_file.h"
#include "orla/isam_report.h"

namespace zelmir::cforge {

namespace {

// The program definition file as the build left it open; an ORLA fault is
// reported and answers "not found".
dictionary::KeyedFile programDefinition(GenerationContext& context) {
  dictionary::KeyedFile file(kProgramDefinitionChannel);
  // The handler keeps a reference to the context, so the returned file must not outlive it; the
  // callers here hold it in a local variable.
  file.setFaultHandler([&context](int code) {
    context.errors.report(orla::isamErrorLineInProgram(code, "CFORGE"));
  });
  return file;
}

}  // namespace

void forEachPagedList(GenerationContext& context, const std::function<bool()>& more,
                      const std::function<void(int n, const ScreenList& list)>& visit) {
  const GenerationRequest& r = context.request;
  for (int n = 1; n <= r.screenCount() && more(); ++n) {
    const ProgramScreen& screen = r.screens[n - 1];
    if (screen.kind != 1) continue;
    dictionary::ScreenLayout layout;
    // Only a missing layout skips the screen; after any other read status the list is looked up in
    // whatever the layout holds.
    if (dictionary::readScreenLayout(context.definitionPath(screen.name, ".SD"), layout) ==
        dictionary::LayoutReadStatus::kMissing)
      continue;
    const ScreenList list = readScreenList(context, n, layout, true);
    if (list.paged()) visit(n, list);
  }
}

std::vector<std::string> readListStatements(GenerationContext& context, const std::string& screen,
                                            int kind) {
  if (!context.programDefinitionOpen) return {};
  dictionary::KeyedFile file = programDefinition(context);
  return dictionary::readListStatements(file, screen, kind);
}

ScreenList readScreenList(GenerationContext& context, int n, const dictionary::ScreenLayout& layout,
                          bool reportMissing) {
  ScreenList list;
  const std::string& name = context.request.screens[n - 1].name;
  list.area = findListArea(layout, context.settings.fieldDelimiter);
  if (!list.area.found) return list;
  if (context.programDefinitionOpen) {
    dictionary::KeyedFile file = programDefinition(context);
    list.defined = dictionary::readListDefinition(file, name, list.definition);
  }
  if (!list.defined) {
    if (reportMissing) context.errors.report("LIST FOR SCREEN " + name + " - DETAILS NOT FOUND");
    return list;
  }
  // For a list that is not paged both statement flags stay false without a look at the statements.
  if (!list.paged()) return list;
  list.beforeList = !readListStatements(context, name, kBeforeList).empty();
  list.beforeRecord = !readListStatements(context, name, kBeforeRecord).empty();
  return list;
}

std::string listPostingArguments(GenerationContext& context, int n, const ScreenList& list) {
  return numberText(n) + logicalArgument(list.beforeList) + logicalArgument(list.beforeRecord) +
         listGeometry(list.area, context.request.screens[n - 1], list.definition.entriesPerPage,
                      context.clipper());
}

}  // namespace zelmir::cforge
