#include "cforge/phases/list_prescan_phase.h"

#include "cforge/phases/screen_list.h"
#include "dictionary/screen_layout.h"

namespace zelmir::cforge {

void runListPrescan(GenerationContext& context) {
  const GenerationRequest& r = context.request;
  bool posting = false;
  for (int n = 1; n <= r.screenCount(); ++n) {
    const ProgramScreen& screen = r.screens[n - 1];
    if (screen.kind != 1) continue;
    dictionary::ScreenLayout layout;
    if (dictionary::readScreenLayout(context.definitionPath(screen.name, ".SD"), layout) ==
        dictionary::LayoutReadStatus::kMissing)
      continue;
    const ScreenList list = readScreenList(context, n, layout, true);
    if (!list.paged()) continue;
    context.screenRun.listPostingArguments[n - 1] = listPostingArguments(context, n, list);
    posting = true;
  }
  if (!posting || !context.clipper()) return;
  LineWriter& w = context.writer;
  const int indentation = w.indentation();
  context.blocks.exchange(w, Block::kDeclarations);
  w.setIndentation(0);
  w.write("EXTERN zmpost");
  w.setIndentation(indentation);
  context.blocks.exchange(w, Block::kDeclarations);
}

}  // namespace zelmir::cforge
