/*
 * Walks the paged lists with a condition that never stops it and stores the posting arguments at
 * screen number - 1. The declarations block is visited once, after the walk, and only for Clipper.
 */
#include "cforge/phases/list_prescan_phase.h"

#include "cforge/phases/screen_list.h"
#include "dictionary/screen_layout.h"

namespace zelmir::cforge {

void runListPrescan(GenerationContext& context) {
  bool posting = false;
  forEachPagedList(context, [] { return true; }, [&](int n, const ScreenList& list) {
    context.screenRun.listPostingArguments[n - 1] = listPostingArguments(context, n, list);
    posting = true;
  });
  if (!posting || !context.clipper()) return;
  LineWriter& w = context.writer;
  const int indentation = w.indentation();
  context.blocks.exchange(w, Block::kDeclarations);
  w.setIndentation(0);
  w.write("EXTERN zmpost");
  w.setIndentation(indentation);
  // The second exchange returns to the block that was being written.
  context.blocks.exchange(w, Block::kDeclarations);
}

}  // namespace zelmir::cforge
